#include "forms/tfquery.h"

#include "i18n/texttable.h"
#include "tests/forms/shownwords.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {
std::string S(const QString &s) { return s.toStdString(); }
} // namespace

TEST(TFQuery, DesignedState)
{
    TFQuery q;
    // The designed size is the least; the date pickers need a little more for their
    // whole date.
    EXPECT_GE(q.width(), 303);
    EXPECT_GE(q.height(), 144);
    EXPECT_TRUE(q.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(q.Status->count(), 3);
    EXPECT_EQ(S(q.Status->itemText(1)), "正办");
    EXPECT_EQ(q.StatusIndex(), -1);
    EXPECT_EQ(S(q.eTitle->text()), " ");
    // The button, at least as designed (75 by 25), at the bottom right under the range.
    EXPECT_GE(q.Button1->width(), 75);
    EXPECT_GE(q.Button1->height(), 25);
    EXPECT_EQ(q.Button1->geometry().right(), q.DateTimePicker2->geometry().right());
    EXPECT_GT(q.Button1->y(), q.Status->geometry().bottom());
}

TEST(TFQuery, ShowLoadsTextsAndDefaultRange)
{
    struct Row { int textBase; const char *caption, *label1, *label4, *label7, *ok; };
    // Texts 61, 21, 22, 23, 24 of the text table.
    const Row rows[] = {
        {kTextBaseSimplifiedChinese, "普通", "日期", "内容", "状态", "确定"},
        {kTextBaseEnglish, "normal", "Date ", "Content", "Status", "OK"},
    };
    for (const Row &r : rows) {
        TFQuery q;
        q.TextBase = r.textBase;
        QFont font(QStringLiteral("Monospace"), 17);
        q.FormFont = font;
        q.show();
        EXPECT_EQ(S(q.windowTitle()), r.caption);
        EXPECT_EQ(S(ShownWords(q.Label1->text())), r.label1);
        EXPECT_EQ(S(ShownWords(q.Label2->text())), "至");
        EXPECT_EQ(S(ShownWords(q.Label4->text())), r.label4);
        EXPECT_EQ(S(ShownWords(q.Label7->text())), r.label7);
        EXPECT_EQ(S(ShownWords(q.Button1->text())), r.ok);
        EXPECT_EQ(q.Label7->font().pointSize(), 17);
        EXPECT_EQ(q.DateTimePicker2->font().pointSize(), 17);
        const QDate today = QDate::currentDate();
        EXPECT_EQ(q.DateTimePicker1->date(), today.addDays(-30));
        EXPECT_EQ(q.DateTimePicker2->date(), today);

        // Defaults: today - 30 days from 00:00:00 to the end of today, any text and status.
        const QueryFilter f = q.Filter();
        EXPECT_EQ(f.AfterTime, EncodeDate(today.year(), today.month(), today.day()) - 31 + EncodeTime(23, 59, 59));
        EXPECT_EQ(f.BeforeTime, EncodeDate(today.year(), today.month(), today.day()) + 1);
        EXPECT_TRUE(f.TitlePart.isEmpty());
        EXPECT_EQ(f.StatusIndex, -1);
    }
}

TEST(TFQuery, FilterFromControls)
{
    TFQuery q;
    q.show();
    q.DateTimePicker1->setDate({2024, 3, 1});
    q.DateTimePicker2->setDate({2024, 3, 31});
    q.eTitle->setText(QStringLiteral("  abc  "));
    q.Status->setCurrentIndex(1);
    QueryFilter f = q.Filter();
    EXPECT_EQ(f.AfterTime, EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59));
    EXPECT_EQ(f.BeforeTime, EncodeDate(2024, 4, 1));
    EXPECT_EQ(S(f.TitlePart), "abc");
    EXPECT_EQ(f.StatusIndex, 1);

    // The status box is editable: typed text counts when it names an item.
    struct Row { const char *typed; int index; };
    const Row rows[] = {{"办完", 2}, {"待办", 0}, {"xyz", -1}, {"", -1}};
    for (const Row &r : rows) {
        q.Status->setEditText(QString::fromUtf8(r.typed));
        EXPECT_EQ(q.StatusIndex(), r.index) << r.typed;
    }
}

TEST(TFQuery, KeyboardTabOrderEnterAndEscape)
{
    // Reading order: the range, the text, the status, then the button.
    {
        TFQuery q;
        q.TextBase = kTextBaseEnglish;
        q.show();
        q.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
        EXPECT_EQ(QApplication::focusWidget(), q.DateTimePicker1);
        const std::vector<QWidget *> expected = {q.DateTimePicker2, q.eTitle, q.Status, q.Button1, q.DateTimePicker1};
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << S(QApplication::focusWidget()->objectName());
        }
        // Each field is named by its label.
        for (auto [w, id] : {std::pair<QWidget *, TextId>{q.DateTimePicker1, TextId::Date}, {q.eTitle, TextId::Content},
                             {q.Status, TextId::Status}}) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(S(a->text(QAccessible::Name)), Text(kTextBaseEnglish, id));
        }
        // Enter in the text is the default button, OK.
        QTest::keyClick(q.eTitle, Qt::Key_Return);
        EXPECT_EQ(q.result(), QDialog::Accepted);
        EXPECT_FALSE(q.isVisible());
    }
    {
        TFQuery q;
        q.show();
        QTest::keyClick(q.eTitle, Qt::Key_Escape);
        EXPECT_EQ(q.result(), QDialog::Rejected);
        EXPECT_FALSE(q.isVisible());
    }
}
