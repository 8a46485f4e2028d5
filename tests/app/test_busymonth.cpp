// A busy month: 200 plans in March 2024, 60 of them on the 12th, loaded from a real
// embedded database file. Entries stand in time order inside their status groups;
// a cell that cannot show them all ends in a "+N" line that opens the day in the
// full-screen cell; its hover hint lists the first entries.
#include "tests/app/monthfixture.h"

#include "app/monthgrid.h"

#include "app/dayorder.h"
#include "app/imagepanel.h"
#include "app/spokentext.h"

#include <QAction>
#include <QRandomGenerator>
#include <QTest>

using namespace vostrel;
using namespace vostrel::test;

namespace {

constexpr int kEn = 20000;
// March 2024 begins on a Friday (weekday 6), so day d lies in cell 5 + d.
int marchCell(int day) { return 5 + day; }
constexpr int kBusyDay = 12;
constexpr int kBusyCount = 60;

class BusyMonthTest : public MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        writeIni(kEn);
        start();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        // Fixed seed: the same month every run. 60 plans on the 12th, 140 spread over
        // the other days, statuses and times mixed, inserted out of time order.
        QRandomGenerator rng(25);
        for (int i = 0; i < 200; ++i) {
            int day = i < kBusyCount ? kBusyDay : 1 + int(rng.bounded(30));
            if (i >= kBusyCount && day >= kBusyDay)
                ++day; // the other days, never the busy one
            PlanRecord r = plan(2024, 3, day, QStringLiteral("p%1").arg(i), int(rng.bounded(3)), 1,
                                int(rng.bounded(24)), int(rng.bounded(60)));
            r.TheCell = m_window->FirstWeekdayOfMonth(r.BeginDate) + day - 1;
            InsertPlan(r);
            ASSERT_GT(r.ID, 0);
        }
        m_window->resize(600, 400);
        m_window->RebuildMonth(EncodeDate(2024, 3, 1));
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    static QList<PlanRecord> records(CellTree *tree)
    {
        QList<PlanRecord> list;
        QTreeWidgetItem *day = tree->topLevelItem(0);
        for (int i = 0; day && i < day->childCount(); ++i)
            list << NodeRecord(day->child(i));
        return list;
    }
};

} // namespace

TEST_F(BusyMonthTest, EveryDayIsInStatusGroupsThenTimeOrder)
{
    int total = 0;
    for (int day = 1; day <= 31; ++day) {
        const QList<PlanRecord> list = records(m_window->cellTree(marchCell(day)));
        total += list.size();
        for (int i = 1; i < list.size(); ++i) {
            const PlanRecord &a = list[i - 1], &b = list[i];
            ASSERT_LE(StatusGroup(a.Status), StatusGroup(b.Status)) << "day " << day << " row " << i;
            if (a.Status == b.Status)
                ASSERT_LE(a.BeginDate, b.BeginDate) << "day " << day << " row " << i;
        }
    }
    EXPECT_EQ(total, 200);
    EXPECT_EQ(records(m_window->cellTree(marchCell(kBusyDay))).size(), kBusyCount);
}

TEST_F(BusyMonthTest, StatusesOutsideTheCodesJoinTheNearestGroup)
{
    struct Row {
        int status, group;
    };
    // Codes below 0 count as to do, above 2 as done, as the status marks place them.
    const Row rows[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}};
    for (const Row &r : rows)
        EXPECT_EQ(StatusGroup(r.status), r.group) << r.status;
}

TEST_F(BusyMonthTest, FullCellEndsInPlusNInTheDoneColour)
{
    CellTree *tree = m_window->cellTree(marchCell(kBusyDay));
    const CellTree::Overflow o = tree->overflow();
    ASSERT_FALSE(o.line.isEmpty());
    // Shown above the line: the day node and some entries; the line counts the rest.
    int above = 0;
    for (QTreeWidgetItem *n = tree->topLevelItem(0); n; n = tree->itemBelow(n))
        if (tree->visualItemRect(n).bottom() < o.line.top())
            ++above;
    EXPECT_GE(above, 1);
    EXPECT_EQ(o.hidden, 1 + kBusyCount - above);

    // The line is drawn over the row it replaces and the cut rows below it: text in
    // the done colour (white less one by default, so near-white strokes) and none of
    // those rows' to-do red, which is the first group of this busy day.
    ASSERT_EQ(NodeRecord(tree->itemAt(o.line.center())).Status, 0);
    const QImage img = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int light = 0, red = 0;
    for (int y = o.line.top(); y < img.height(); ++y)
        for (int x = o.line.left(); x <= o.line.right(); ++x) {
            const QColor p = QColor::fromRgb(img.pixel(x, y));
            light += p.red() > 200 && p.green() > 200 && p.blue() > 200;
            red += p.red() > 150 && p.green() < 80 && p.blue() < 80;
        }
    EXPECT_GT(light, 10);
    EXPECT_EQ(red, 0);
    // The rows above keep their status colours.
    int redAbove = 0;
    for (int y = 0; y < o.line.top(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = QColor::fromRgb(img.pixel(x, y));
            redAbove += p.red() > 150 && p.green() < 80 && p.blue() < 80;
        }
    EXPECT_GT(redAbove, 10);

    // A day whose entries all fit has no line.
    for (int day = 1; day <= 31; ++day) {
        CellTree *t = m_window->cellTree(marchCell(day));
        if (records(t).size() <= 1) {
            EXPECT_EQ(t->overflow().hidden, 0) << day;
            EXPECT_EQ(t->hintText(), t->toolTip()) << day;
        }
    }
}

TEST_F(BusyMonthTest, ClickOnPlusNOpensTheDayFullScreen)
{
    CellTree *tree = m_window->cellTree(marchCell(kBusyDay));
    const CellTree::Overflow o = tree->overflow();
    ASSERT_FALSE(o.line.isEmpty());
    const auto selectedBefore = m_window->grid().selectedRecord();
    ASSERT_FALSE(m_window->N13->isChecked());

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, o.line.center());

    EXPECT_TRUE(m_window->N13->isChecked());
    EXPECT_EQ(m_window->grid().fullScreenTree(), tree);
    EXPECT_EQ(tree->parentWidget(), static_cast<QWidget *>(m_window->suiImagePanelMain));
    // In the full-screen cell every entry is there to scroll to: no "+N" line.
    EXPECT_EQ(tree->overflow().hidden, 0);
    // The click selected no node.
    EXPECT_EQ(m_window->grid().selectedRecord().has_value(), selectedBefore.has_value());

    // Back in its cell, the line is there again.
    m_window->N13Click();
    EXPECT_FALSE(m_window->N13->isChecked());
    EXPECT_GT(tree->overflow().hidden, 0);
}

TEST_F(BusyMonthTest, HintListsTheFirstEntries)
{
    CellTree *tree = m_window->cellTree(marchCell(kBusyDay));
    const QStringList lines = tree->hintText().split(u'\n');
    const QList<PlanRecord> list = records(tree);
    QTreeWidgetItem *day = tree->topLevelItem(0);
    // Ten entries in cell order, then how many more.
    ASSERT_GE(lines.size(), 11);
    const QStringList last11 = lines.mid(lines.size() - 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(last11[i], day->child(i)->text(0)) << i;
    EXPECT_EQ(last11[10], QStringLiteral("+%1").arg(list.size() - 10));
}

// Filling a cell with its plans speaks the cell once, not again at every insertion
// (the day would be spoken as "1 plan", "2 plans" ... "60 plans", each entry with it);
// what is spoken is the same.
TEST_F(BusyMonthTest, FillingACellSpeaksItOnce)
{
    CellTree *busy = m_window->cellTree(marchCell(kBusyDay));
    int daySpoken = 0;
    QObject::connect(busy->model(), &QAbstractItemModel::dataChanged, busy,
                     [&](const QModelIndex &from, const QModelIndex &, const QList<int> &roles) {
                         if (!from.parent().isValid() && roles.contains(Qt::AccessibleTextRole))
                             ++daySpoken;
                     });
    m_window->RebuildMonth(EncodeDate(2024, 3, 1));
    QCoreApplication::processEvents();

    EXPECT_GE(daySpoken, 1);
    EXPECT_LE(daySpoken, 2);
    QTreeWidgetItem *day = busy->topLevelItem(0);
    ASSERT_TRUE(day);
    ASSERT_EQ(day->childCount(), kBusyCount);
    for (int i = 0; i < day->childCount(); ++i)
        ASSERT_EQ(day->child(i)->data(0, Qt::AccessibleTextRole).toString(),
                  EntrySpokenText(kEn, NodeRecord(day->child(i))))
            << i;
    EXPECT_EQ(day->data(0, Qt::AccessibleTextRole).toString(), busy->accessibleName());
    EXPECT_TRUE(busy->accessibleName().contains(QStringLiteral("60 plans")))
        << busy->accessibleName().toStdString();
}
