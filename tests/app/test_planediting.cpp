// The plan-editing part of the main window: the add dialog's run, the editors of
// stored plans and what happens to a stored plan, on a window with an empty month.
#include "tests/app/monthfixture.h"

#include "app/monthgrid.h"
#include "app/planediting.h"
#include "forms/errorboundary.h"
#include "forms/tfplan.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>

using namespace vostrel;

namespace {

QList<TFPlan *> openEditors()
{
    QList<TFPlan *> open;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TFPlan *>(top); e && e->isVisible() && !e->parentWidget())
            open << e;
    return open;
}

class PlanEditingTest : public test::MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        writeIni(kTextBaseEnglish);
        start().show();
        QApplication::processEvents();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
    }
    void TearDown() override
    {
        qDeleteAll(openEditors());
        MonthFixture::TearDown();
    }
    PlanEditing &editing() { return m_window->editing(); }
};

} // namespace

TEST_F(PlanEditingTest, TheAddDialogIsKnownOnlyWhileItRunsEvenWhenItsRunFails)
{
    EXPECT_EQ(editing().addDialog(), nullptr);
    TFPlan *seen = nullptr;
    editing().RunAddDialog = [&](TFPlan &e) {
        seen = editing().addDialog();
        EXPECT_EQ(seen, &e);
        throw AppError(QStringLiteral("disk full"));
    };
    editing().add();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(editing().addDialog(), nullptr);
    EXPECT_EQ(m_errors, QStringList{ErrorBoxText(QStringLiteral("disk full"))})
        << "the boundary shows the error";
}

TEST_F(PlanEditingTest, TheAddDialogOpensOnTheSelectedDateAndThePlusOnToday)
{
    QDate opened;
    editing().RunAddDialog = [&](TFPlan &e) { opened = e.BeginDate->date(); };
    m_window->grid().setSelectedDate(EncodeDate(2024, 3, 21) + 0.25);
    editing().add();
    EXPECT_EQ(opened, QDate(2024, 3, 21));

    editing().addToday();
    EXPECT_EQ(opened, QDate(2024, 3, 7));
    EXPECT_DOUBLE_EQ(m_window->grid().selectedDate(), DateOf(m_today)) << "today at midnight";
}

TEST_F(PlanEditingTest, OnlyAPlanEntryOpensAnEditor)
{
    editing().editSelected();
    EXPECT_TRUE(openEditors().isEmpty()) << "nothing clicked yet";

    PlanRecord day = plan(2024, 3, 9, QStringLiteral("Mar 9"), 0);
    day.EntryMark = int(EntryMarkCode::DayNode);
    m_window->grid().select(day);
    editing().editSelected();
    EXPECT_TRUE(openEditors().isEmpty()) << "a day's record names no plan";

    PlanRecord entry = plan(2024, 3, 9, QStringLiteral("dentist"), 0);
    entry.ID = 12;
    m_window->grid().select(entry);
    editing().editSelected();
    ASSERT_EQ(openEditors().size(), 1);
    EXPECT_EQ(openEditors().front()->Record.ID, 12);
    EXPECT_EQ(openEditors().front()->Content->toPlainText(), QStringLiteral("dentist"));
}

TEST_F(PlanEditingTest, AStoredPlanGoesIntoTheShownMonthOrBringsItsOwnUp)
{
    PlanRecord march = plan(2024, 3, 9, QStringLiteral("walk"), 0);
    march.ID = 1;
    march.TheCell = m_window->FirstWeekdayOfMonth(march.BeginDate) + 9 - 1;
    editing().showStored(march);
    EXPECT_EQ(entries(march.TheCell).size(), 1);
    EXPECT_TRUE(entries(march.TheCell).front().startsWith(QStringLiteral("walk")));

    // A plan of May: the grid shows May (whose plans come from the empty table).
    PlanRecord may = plan(2024, 5, 20, QStringLiteral("trip"), 0);
    may.ID = 2;
    editing().showStored(may);
    EXPECT_EQ(m_window->lDate->text(), QStringLiteral("2024") + m_window->DateSep + QStringLiteral("05"));
    EXPECT_TRUE(m_window->isVisible());
}

TEST_F(PlanEditingTest, AnEditorThatOutlivesTheWindowOnlyStores)
{
    PlanRecord entry = plan(2024, 3, 9, QStringLiteral("dentist"), 0);
    entry.ID = 3;
    editing().open(entry);
    ASSERT_EQ(openEditors().size(), 1);
    const PlanEditorLinks links = openEditors().front()->Links;
    EXPECT_EQ(links.firstWeekdayOfMonth(EncodeDate(2024, 3, 9)), 6);

    m_window.reset();
    // The plain calendar answers; the rest finds no window and does nothing.
    EXPECT_EQ(links.firstWeekdayOfMonth(EncodeDate(2024, 3, 9)), 6);
    links.planStored(entry);
    links.planDeleted(entry);
    links.repeatsChanged(EncodeDate(2024, 3, 9));
    EXPECT_TRUE(m_errors.isEmpty());
}
