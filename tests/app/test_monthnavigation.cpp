// Moving between months with "<", "!", ">" and the month picker.
#include "tests/app/monthfixture.h"

#include "app/monthgrid.h"

#include "forms/tflogin.h"
#include "settings/apperror.h"
#include "tests/forms/shownwords.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vostrel;
using namespace vostrel::test;

namespace {

constexpr int kEn = 20000;

class NavigationTest : public MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        writeIni(kEn);
        start();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
    }
    QString label(int year, int month) const
    {
        return QStringLiteral("%1").arg(year) + m_window->DateSep + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    }
    void click(QLabel *l) { QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center()); }
};

} // namespace

TEST_F(NavigationTest, LabelsCrossYearEnds)
{
    TFVostrel &w = *m_window;
    EXPECT_EQ(w.lDate->text(), label(2024, 3));
    w.RebuildMonth(EncodeDate(2006, 12, 15));
    click(w.Label3); // ">"
    EXPECT_EQ(w.lDate->text(), label(2007, 1));
    // 1 January 2007 is a Monday: cell 2.
    EXPECT_EQ(NodeRecord(w.cellTree(2)->topLevelItem(0)).BeginDate, EncodeDate(2007, 1, 1));
    click(w.Label4); // "<"
    EXPECT_EQ(w.lDate->text(), label(2006, 12));
    click(w.Label4);
    EXPECT_EQ(w.lDate->text(), label(2006, 11));
    w.ShiftMonth(-23);
    EXPECT_EQ(w.lDate->text(), label(2004, 12));
    w.ShiftMonth(25);
    EXPECT_EQ(w.lDate->text(), label(2007, 1));

    click(w.Label5); // "!": today's month, today's cell marked again
    EXPECT_EQ(w.lDate->text(), label(2024, 3));
    EXPECT_EQ(caption(12), QStringLiteral("7 Today "));
    EXPECT_EQ(w.grid().fullScreenTree(), w.cellTree(12));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(NavigationTest, TodayPicksUpPlansStoredMeanwhile)
{
    TFVostrel &w = *m_window;
    PlanRecord r = plan(2024, 3, 7, QStringLiteral("from elsewhere"), 0);
    r.TheCell = 12;
    InsertPlan(r);
    EXPECT_TRUE(entries(12).isEmpty());
    click(w.Label5);
    EXPECT_EQ(entries(12), QStringList{QStringLiteral("from elsewhere(09:00:00)normal")});
}

TEST_F(NavigationTest, SlashSeparator)
{
    TFVostrel &w = *m_window;
    SetProcessDateFormats(u'/');
    w.DateSep = u'/';
    w.RebuildMonth(EncodeDate(2006, 8, 31));
    EXPECT_EQ(w.lDate->text(), QStringLiteral("2006/08"));
    w.ShiftMonth(1);
    EXPECT_EQ(w.lDate->text(), QStringLiteral("2006/09"));
    w.ShiftMonth(-9);
    EXPECT_EQ(w.lDate->text(), QStringLiteral("2005/12"));
}

TEST_F(NavigationTest, UnreadableLabelChangesNothing)
{
    TFVostrel &w = *m_window;
    w.lDate->setText(QStringLiteral("March"));
    EXPECT_THROW(w.ShiftMonth(1), AppError);
    EXPECT_EQ(caption(12), QStringLiteral("7 Today "));
    EXPECT_EQ(w.lDate->text(), QStringLiteral("March"));
}

TEST_F(NavigationTest, PickerOpensOnTodayAndShowsTheChosenMonth)
{
    TFVostrel &w = *m_window;
    w.RebuildMonth(EncodeDate(2010, 3, 1));
    QDate openedOn;
    QString caption;
    // The picker runs modally: work it from inside its own event loop.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<TFLogin *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        openedOn = picker->MdpDate->date();
        caption = picker->windowTitle();
        picker->MdpDate->setDate(QDate(2012, 8, 31));
        QTest::mouseClick(picker->Button1, Qt::LeftButton);
    });
    w.N8->trigger();
    EXPECT_EQ(openedOn, QDate(2024, 3, 7));
    EXPECT_EQ(caption, QStringLiteral("Set Date"));
    EXPECT_EQ(w.lDate->text(), label(2012, 8));
    EXPECT_EQ(w.findChildren<TFLogin *>().size(), 0); // released after its run
    w.ShiftMonth(1);
    EXPECT_EQ(w.lDate->text(), label(2012, 9));
}

TEST_F(NavigationTest, PickerClosedByItsFrameChangesNothing)
{
    TFVostrel &w = *m_window;
    QTimer::singleShot(0, [] {
        auto *picker = qobject_cast<TFLogin *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->MdpDate->setDate(QDate(2012, 8, 31));
        picker->close();
    });
    w.N8->trigger();
    EXPECT_EQ(w.lDate->text(), label(2024, 3));
}

TEST(MonthPicker, DesignedControlsAndTexts)
{
    TFLogin picker;
    picker.TextBase = 10000;
    picker.Today = [] { return EncodeDate(2024, 3, 7); };
    DayNumber chosen = -1;
    picker.ShowChosenMonth = [&](DayNumber d) { chosen = d; };
    picker.show();
    EXPECT_EQ(picker.size(), QSize(243, 75));
    // The picker at least as designed (145 by 21) at 80 from the left; the button
    // under its right end.
    EXPECT_EQ(picker.MdpDate->x(), 80);
    EXPECT_GE(picker.MdpDate->width(), 145);
    EXPECT_GE(picker.MdpDate->height(), 21);
    EXPECT_GE(picker.Button1->width(), 75);
    EXPECT_EQ(picker.Button1->geometry().right(), picker.MdpDate->geometry().right());
    EXPECT_GT(picker.Button1->y(), picker.MdpDate->geometry().bottom());
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("设置日期"));
    EXPECT_EQ(ShownWords(picker.Label1->text()), QStringLiteral("月份"));
    EXPECT_EQ(ShownWords(picker.Button1->text()), QStringLiteral("确定"));
    EXPECT_EQ(picker.MdpDate->date(), QDate(2024, 3, 7));
    picker.MdpDate->setDate(QDate(2012, 8, 31));
    picker.Button1->click();
    EXPECT_EQ(chosen, EncodeDate(2012, 8, 31));
    EXPECT_FALSE(picker.isVisible());
}
