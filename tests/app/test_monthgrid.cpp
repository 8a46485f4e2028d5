// The month grid without the main window: its cells on two plain panels, the
// full-screen cell, the hovered entry, the entries and the selection.
#include "app/monthgrid.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/dayorder.h"
#include "app/monthview.h"
#include "app/spokentext.h"
#include "storage/planfetch.h"
#include "i18n/texttable.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// 1 March 2024 is a Friday: day d sits in cell 5 + d.
constexpr int kYear = 2024;
constexpr int kMonth = 3;
int cellOf(int day) { return 5 + day; }

class MonthGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main.resize(736, 580);
        m_top.resize(736, kHeaderStripHeight);
        m_grid.layout(736, 580, false);
    }

    DayCaptionStyle style(int todayDay) const
    {
        return {kTextBaseEnglish, EncodeDate(kYear, kMonth, todayDay), false, 736, QString()};
    }
    void fillMonth(int todayDay)
    {
        for (int day = 1; day <= 31; ++day)
            m_grid.fillDay(cellOf(day), kYear, kMonth, day, style(todayDay));
    }
    PlanRecord plan(int id, int day, int status, const char *title) const
    {
        PlanRecord r;
        r.ID = id;
        r.BeginDate = EncodeDate(kYear, kMonth, day) + 0.5;
        r.TheYear = kYear;
        r.TheMonth = kMonth;
        r.TheDay = day;
        r.TheCell = cellOf(day);
        r.Status = status;
        r.Title = QString::fromLatin1(title);
        return r;
    }
    QStringList entries(int day) const
    {
        QStringList out;
        const QTreeWidgetItem *node = m_grid.cell(cellOf(day))->topLevelItem(0);
        for (int i = 0; node && i < node->childCount(); ++i)
            out << NodeRecord(node->child(i)).Title.text();
        return out;
    }

    ImagePanel m_main{QStringLiteral("suiImagePanelMain"), nullptr};
    ImagePanel m_top{QStringLiteral("pTop"), &m_main};
    MonthGrid m_grid{m_main, m_top};
};

} // namespace

TEST_F(MonthGridTest, CellsHeadersAndLookupAreTheGridsOwn)
{
    EXPECT_EQ(m_grid.cell(0), nullptr);
    EXPECT_EQ(m_grid.cell(kCellCount + 1), nullptr);
    for (int n : {1, 17, kCellCount}) {
        ASSERT_NE(m_grid.cell(n), nullptr);
        EXPECT_EQ(m_grid.cell(n)->objectName(), QStringLiteral("TreeView%1").arg(n));
        EXPECT_EQ(m_grid.cell(n)->parentWidget(), m_grid.cellPanel(n));
        EXPECT_EQ(m_grid.cellPanel(n)->parentWidget(), &m_main);
    }
    EXPECT_EQ(m_grid.header(1)->parentWidget(), &m_top);
    EXPECT_EQ(m_grid.header(8), nullptr);
}

TEST_F(MonthGridTest, TodaysCellIsTheFullScreenCellUntilAClickChoosesAnother)
{
    EXPECT_EQ(m_grid.fullScreenTree(), nullptr);
    fillMonth(7);
    EXPECT_EQ(m_grid.fullScreenTree(), m_grid.cell(cellOf(7)));
    EXPECT_EQ(m_grid.fullScreenPanel(), m_grid.cellPanel(cellOf(7)));
    EXPECT_EQ(m_grid.cell(cellOf(7))->topLevelItem(0)->text(0),
              MonthGrid::dayCaption(kMonth, 7, kTextBaseEnglish, 736) + TodayMark(kTextBaseEnglish, true));
    EXPECT_EQ(m_grid.cell(cellOf(8))->topLevelItem(0)->text(0),
              MonthGrid::dayCaption(kMonth, 8, kTextBaseEnglish, 736));

    m_grid.followClick(m_grid.cell(cellOf(20)));
    EXPECT_EQ(m_grid.fullScreenTree(), m_grid.cell(cellOf(20)));
    EXPECT_EQ(m_grid.fullScreenPanel(), m_grid.cellPanel(cellOf(20)));
}

TEST_F(MonthGridTest, ACellShownFullScreenStaysWhileClicksAndTodayComeAndGo)
{
    fillMonth(7);
    m_grid.showFullScreen(true, 12);
    CellTree *shown = m_grid.cell(cellOf(7));
    EXPECT_EQ(shown->parentWidget(), &m_main);
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 736, 580 - 12));

    m_grid.followClick(m_grid.cell(cellOf(20)));
    EXPECT_EQ(m_grid.fullScreenTree(), shown) << "a click does not take the shown cell's place";
    // Laid out again, the shown list stays on the main panel; its own panel keeps the cell.
    m_grid.layout(736, 580, false);
    EXPECT_EQ(shown->parentWidget(), &m_main);
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 736, 580 - 12));
    const CellRect own = CellGeometry(cellOf(7), ComputeGridMetrics(736, 580, kHeaderStripHeight), kHeaderStripHeight);
    EXPECT_EQ(m_grid.cellPanel(cellOf(7))->geometry(), QRect(own.left, own.top, own.width, own.height));

    m_main.resize(800, 600);
    m_grid.placeFullScreen(12);
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 800, 588));
    m_grid.showFullScreen(false, 12);
    EXPECT_EQ(shown->parentWidget(), m_grid.cellPanel(cellOf(7)));
    EXPECT_EQ(shown->geometry(), m_grid.cellPanel(cellOf(7))->rect());
}

TEST_F(MonthGridTest, FullScreenWithoutACellChangesNothing)
{
    m_grid.showFullScreen(true, 12);
    for (int n = 1; n <= kCellCount; ++n)
        EXPECT_EQ(m_grid.cell(n)->parentWidget(), m_grid.cellPanel(n));
}

TEST_F(MonthGridTest, TheHoveredEntryIsForgottenWhenItGoes)
{
    fillMonth(1);
    m_grid.placeEntry(plan(4, 10, int(PlanStatus::ToDo), "dentist"), kTextBaseEnglish);
    m_grid.placeEntry(plan(5, 10, int(PlanStatus::ToDo), "train"), kTextBaseEnglish);
    QTreeWidgetItem *day = m_grid.cell(cellOf(10))->topLevelItem(0);
    QTreeWidgetItem *first = day->child(0);
    QTreeWidgetItem *second = day->child(1);

    EXPECT_TRUE(m_grid.hover(first));
    EXPECT_FALSE(m_grid.hover(first)) << "the same entry again is no news";
    EXPECT_TRUE(m_grid.hover(second));
    EXPECT_EQ(m_grid.hoverNode(), second);

    // Removing another entry keeps it; removing it forgets it.
    m_grid.removeEntry(m_grid.cell(cellOf(10)), NodeRecord(first));
    EXPECT_EQ(m_grid.hoverNode(), second);
    m_grid.removeEntry(m_grid.cell(cellOf(10)), NodeRecord(second));
    EXPECT_EQ(m_grid.hoverNode(), nullptr);

    m_grid.placeEntry(plan(6, 10, int(PlanStatus::ToDo), "walk"), kTextBaseEnglish);
    EXPECT_TRUE(m_grid.hover(day->child(0)));
    m_grid.forgetHover();
    EXPECT_EQ(m_grid.hoverNode(), nullptr);
}

TEST_F(MonthGridTest, EntriesKeepDoneOnesBelowAndFollowTheirChanges)
{
    fillMonth(1);
    m_grid.placeEntry(plan(1, 12, int(PlanStatus::Done), "done"), kTextBaseEnglish);
    m_grid.placeEntry(plan(2, 12, int(PlanStatus::ToDo), "open"), kTextBaseEnglish);
    m_grid.placeEntry(plan(3, 12, int(PlanStatus::InProgress), "busy"), kTextBaseEnglish);
    EXPECT_EQ(entries(12), (QStringList{"busy", "open", "done"}));

    // A changed plan keeps its place; one that became done moves to the bottom.
    PlanRecord renamed = plan(2, 12, int(PlanStatus::ToDo), "opened");
    renamed.EntryMark = int(EntryMarkCode::ReplaceEntry);
    m_grid.placeEntry(renamed, kTextBaseEnglish);
    EXPECT_EQ(entries(12), (QStringList{"busy", "opened", "done"}));
    PlanRecord finished = plan(3, 12, int(PlanStatus::Done), "busy");
    finished.EntryMark = int(EntryMarkCode::ReplaceEntry);
    m_grid.placeEntry(finished, kTextBaseEnglish);
    EXPECT_EQ(entries(12), (QStringList{"opened", "done", "busy"}));

    // A cell outside the month's days takes no entry.
    PlanRecord outside = plan(9, 12, int(PlanStatus::ToDo), "nowhere");
    outside.TheCell = 1;
    m_grid.placeEntry(outside, kTextBaseEnglish);
    EXPECT_EQ(m_grid.cell(1)->topLevelItemCount(), 0);
}

TEST_F(MonthGridTest, AMonthPlacedAtOnceIsOrderedAsOneByOneAndEntriesSpeakTheirRecords)
{
    // Equal times everywhere, so that only the order of placing decides among the
    // plans of one status group.
    std::vector<PlanRecord> rows;
    const int statuses[] = {int(PlanStatus::ToDo), int(PlanStatus::Done), int(PlanStatus::InProgress),
                            int(PlanStatus::ToDo), int(PlanStatus::Done), int(PlanStatus::ToDo)};
    for (int i = 0; i < 6; ++i)
        rows.push_back(plan(10 + i, 12, statuses[i], QByteArray("p").append(char('a' + i)).constData()));
    rows.push_back(plan(20, 13, int(PlanStatus::InProgress), "other day"));
    PlanRecord outside = plan(21, 12, int(PlanStatus::ToDo), "nowhere");
    outside.TheCell = 1;
    rows.push_back(outside);

    // The same rows placed one by one, as the editor places a plan, then ordered; one
    // of them (rows[3]) was in its cell before the month came.
    ImagePanel main{QStringLiteral("suiImagePanelMain"), nullptr};
    ImagePanel top{QStringLiteral("pTop"), &main};
    MonthGrid oneByOne{main, top};
    oneByOne.layout(736, 580, false);
    for (int day = 1; day <= 31; ++day)
        oneByOne.fillDay(cellOf(day), kYear, kMonth, day, style(1));
    oneByOne.placeEntry(rows[3], kTextBaseEnglish);
    for (const PlanRecord &r : rows) {
        if (r.ID != rows[3].ID)
            oneByOne.placeEntry(r, kTextBaseEnglish);
    }
    QStringList expected;
    QTreeWidgetItem *expectedDay = oneByOne.cell(cellOf(12))->topLevelItem(0);
    SortDayEntries(expectedDay);
    for (int i = 0; i < expectedDay->childCount(); ++i)
        expected << NodeRecord(expectedDay->child(i)).Title.text();

    fillMonth(1);
    m_grid.placeEntry(rows[3], kTextBaseEnglish);
    PlanFetchResult result;
    result.rows = rows;
    m_grid.placeMonth(result, kTextBaseEnglish);
    EXPECT_EQ(entries(12), expected);
    EXPECT_EQ(entries(13), QStringList{"other day"});
    EXPECT_EQ(m_grid.cell(1)->topLevelItemCount(), 0);

    // Each entry shows and speaks its record, and follows a changed one.
    QTreeWidgetItem *entry = m_grid.cell(cellOf(13))->topLevelItem(0)->child(0);
    EXPECT_EQ(entry->text(0), EntryText(rows[6], kTextBaseEnglish));
    EXPECT_EQ(entry->data(0, Qt::AccessibleTextRole).toString(), EntrySpokenText(kTextBaseEnglish, rows[6]));
    EXPECT_EQ(NodeStateIndex(entry), kPlanEntryState);
    EXPECT_EQ(NodeImageIndex(entry), kImageInProgress);
    PlanRecord renamed = rows[6];
    renamed.Title = QStringLiteral("renamed");
    renamed.EntryMark = int(EntryMarkCode::ReplaceEntry);
    m_grid.placeEntry(renamed, kTextBaseEnglish);
    EXPECT_EQ(entry->text(0), EntryText(renamed, kTextBaseEnglish));
    EXPECT_EQ(entry->data(0, Qt::AccessibleTextRole).toString(), EntrySpokenText(kTextBaseEnglish, renamed));
}

TEST_F(MonthGridTest, AClickSelectsTheRecordAndItsDate)
{
    EXPECT_FALSE(m_grid.selectedRecord().has_value());
    m_grid.setSelectedDate(EncodeDate(kYear, kMonth, 2));
    const PlanRecord r = plan(8, 15, int(PlanStatus::ToDo), "meeting");
    m_grid.select(r);
    ASSERT_TRUE(m_grid.selectedRecord().has_value());
    EXPECT_EQ(m_grid.selectedRecord()->ID, 8);
    EXPECT_DOUBLE_EQ(m_grid.selectedDate(), r.BeginDate);
}

TEST_F(MonthGridTest, LayoutEmptiesTheCellsAndAnswersTheBottomPanel)
{
    fillMonth(1);
    const CellRect hint = m_grid.layout(736, 580, false);
    for (int n = 1; n <= kCellCount; ++n)
        EXPECT_EQ(m_grid.cell(n)->topLevelItemCount(), 0) << n;
    const GridMetrics m = ComputeGridMetrics(736, 580, kHeaderStripHeight);
    EXPECT_EQ(hint, HintPanelGeometry(m, kHeaderStripHeight));
    const CellRect c = CellGeometry(17, m, kHeaderStripHeight);
    EXPECT_EQ(m_grid.cellPanel(17)->geometry(), QRect(c.left, c.top, c.width, c.height));
}
