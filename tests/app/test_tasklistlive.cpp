// An open task list follows the plan table: an edit made in an editor opened from the
// list, a delete made from the calendar and a new plan reach it at once, on a real
// main window over a real embedded database file.
#include "tests/app/monthfixture.h"

#include "forms/tfplan.h"
#include "forms/tfplanprint.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace vostrel;
using namespace vostrel::test;

namespace {

constexpr int kEn = 20000;
int marchCell(int day) { return 5 + day; }

class TaskListLiveTest : public MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        writeIni(kEn);
        start();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        m_a = store(plan(2024, 3, 10, QStringLiteral("alpha"), 0, 1, 8, 0));
        m_b = store(plan(2024, 3, 11, QStringLiteral("bravo"), 1, 1, 9, 0));
        m_c = store(plan(2024, 3, 12, QStringLiteral("charlie"), 0, 1, 10, 0));
        m_window->resize(600, 400);
        m_window->RebuildMonth(EncodeDate(2024, 3, 1));
        m_window->show();

        m_list = new TFPlanPrint();
        m_list->TextBase = kEn;
        m_list->Filter = MakeQueryFilter(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), QString(), -1);
        m_list->show();
        ASSERT_EQ(titles(), (QStringList{"alpha", "bravo", "charlie"}));
    }
    void TearDown() override
    {
        QList<QPointer<TFPlan>> editors;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TFPlan *>(w))
                editors << e;
        for (const QPointer<TFPlan> &e : editors)
            delete e.data();
        delete m_list.data();
        MonthFixture::TearDown();
    }

    PlanRecord store(PlanRecord r)
    {
        r.TheCell = m_window->FirstWeekdayOfMonth(r.BeginDate) + r.TheDay - 1;
        InsertPlan(r);
        EXPECT_GT(r.ID, 0);
        return r;
    }
    QStringList titles() const
    {
        QStringList t;
        for (int i = 0; i < m_list->LVUsers->topLevelItemCount(); ++i)
            t << m_list->LVUsers->topLevelItem(i)->text(1);
        return t;
    }
    // The one editor open now.
    static TFPlan *openEditor()
    {
        TFPlan *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TFPlan *>(w); e && e->isVisible())
                found = e;
        return found;
    }
    void doubleClickRow(int row)
    {
        QTreeWidgetItem *item = m_list->LVUsers->topLevelItem(row);
        const QPoint at = m_list->LVUsers->visualItemRect(item).center();
        QTest::mouseClick(m_list->LVUsers->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_list->LVUsers->viewport(), Qt::LeftButton, {}, at);
    }

    PlanRecord m_a, m_b, m_c;
    QPointer<TFPlanPrint> m_list;
};

} // namespace

TEST_F(TaskListLiveTest, EditFromTheListAndDeleteFromTheCalendarReachTheList)
{
    // Edit: the list's own row opens an editor; OK stores the new text.
    doubleClickRow(1);
    TFPlan *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->Content->setPlainText(QStringLiteral("bravo two"));
    QTest::mouseClick(editor->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(titles(), (QStringList{"alpha", "bravo two", "charlie"}));
    const auto *row = dynamic_cast<PlanRow *>(m_list->LVUsers->topLevelItem(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Record.Title.text(), QStringLiteral("bravo two"));
    QApplication::processEvents();

    // Delete: the entry's editor opened from its cell, then its delete button.
    CellTree *tree = m_window->cellTree(marchCell(10));
    QTreeWidgetItem *entry = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(NodeRecord(entry).ID, m_a.ID);
    tree->setCurrentItem(entry);
    m_window->TreeView1DblClick(tree);
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->btDel, Qt::LeftButton);
    EXPECT_EQ(titles(), (QStringList{"bravo two", "charlie"}));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 0);
}

TEST_F(TaskListLiveTest, UserSortStaysAndRowsJoinOrLeaveByTheConditions)
{
    // Content column, ascending.
    m_list->LVUsersColumnClick(1);
    EXPECT_EQ(titles(), (QStringList{"alpha", "bravo", "charlie"}));
    m_list->LVUsersColumnClick(1); // descending
    EXPECT_EQ(titles(), (QStringList{"charlie", "bravo", "alpha"}));

    // A new plan in the range joins in the chosen order.
    store(plan(2024, 3, 20, QStringLiteral("beta"), 2));
    EXPECT_EQ(titles(), (QStringList{"charlie", "bravo", "beta", "alpha"}));
    // One outside the range does not.
    store(plan(2024, 4, 2, QStringLiteral("zulu"), 0));
    EXPECT_EQ(titles().size(), 4);

    // A change that moves a plan out of the range takes its row away.
    PlanRecord moved = m_c;
    moved.BeginDate = EncodeDate(2024, 5, 1) + 0.5;
    moved.TheMonth = 5;
    moved.TheDay = 1;
    ASSERT_TRUE(UpdatePlan(moved));
    EXPECT_EQ(titles(), (QStringList{"bravo", "beta", "alpha"}));

    // A status filter: a plan leaves when its status no longer matches.
    auto *doing = new TFPlanPrint();
    doing->TextBase = kEn;
    doing->Filter = MakeQueryFilter(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), QStringLiteral("BRA"), 1);
    doing->show();
    ASSERT_EQ(doing->LVUsers->topLevelItemCount(), 1);
    PlanRecord done = m_b;
    done.Status = 2;
    ASSERT_TRUE(UpdatePlan(done));
    EXPECT_EQ(doing->LVUsers->topLevelItemCount(), 0);
    EXPECT_EQ(titles(), (QStringList{"bravo", "beta", "alpha"}));
    EXPECT_EQ(m_list->LVUsers->topLevelItem(0)->text(2), StatusText(kEn, 2));
    delete doing;
}

TEST_F(TaskListLiveTest, EscapeClosesTheList)
{
    m_list->activateWindow();
    QApplication::setActiveWindow(m_list);
    m_list->LVUsers->setFocus();
    QTest::keyClick(m_list->LVUsers, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_list.isNull() || !m_list->isVisible());
}
