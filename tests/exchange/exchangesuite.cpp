// Moving plans in and out of a real database through the storage layer: the round
// trip into an empty database keeps every field, a file read twice changes nothing,
// and an import is stored whole or not at all.
#include "tests/exchange/exchangesuite.h"

#include "exchange/icsdocument.h"
#include "exchange/icswriter.h"
#include "exchange/planexchange.h"
#include "exchange/planuid.h"
#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/planrepeats.h"
#include "storage/plans.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// Fixture for every suite test. Each test starts on an empty TPlan prepared by the engine's own
// executable, and is skipped rather than failed when that engine can't be reached. GoogleTest
// still calls TearDown after a skip in SetUp, so the release also runs when nothing was opened.
class Exchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!PrepareExchangeDatabase(&why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { ReleaseExchangeDatabase(); }
};

// The export time handed to every WritePlansIcs call, fixed instead of read from the clock, so
// files written in different tests carry the same stamp.
const QDateTime kStamp(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC);
// The window within which Items expands repeating items: all of 2024, which holds every plan these
// tests store.
const OccurrenceRange kYear{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};

// Builds an unsaved plan from its begin, title, status and priority. FillDerivedColumns runs only
// after all four are set, and the result has no ID until InsertPlan.
PlanRecord NewPlan(DayNumber begin, const QString &title, int status, int priority)
{
    PlanRecord p;
    p.BeginDate = begin;
    p.Title = title;
    p.Status = status;
    p.priority = priority;
    FillDerivedColumns(p);
    return p;
}

// Plans of every status and priority, stored the way the editor stores them, in
// the order of their begins (so their numbers follow that order too).
std::vector<PlanRecord> StoreAllKinds()
{
    // Three statuses times five priorities give 15 plans, with n running from 1 to 15.
    std::vector<PlanRecord> plans;
    int n = 0;
    for (int status : {0, 1, 2})
        for (int priority : {-1, 0, 1, 2, 3}) {
            ++n;
            // Day n of March, each at its own time: n = 1 gives 08:07:01, n = 12 gives 07:24:12
            // and n = 15 gives 10:45:15. The seconds equal n, so no two begins coincide, and the
            // BeginSeconds comparison shows the seconds survive the trip.
            const DayNumber begin = EncodeDateTime({2024, 3, n}, {7 + n % 12, (7 * n) % 60, n});
            // The first title is 85 copies of a character above U+07FF, which UTF-8 writes in
            // three bytes each (85 × 3 = 255). The others carry a quote, an apostrophe, a
            // semicolon and a comma through the file.
            const QString title = n == 1 ? QString(85, QChar(0x8BA1)) // 255 bytes of text
                                         : QStringLiteral("Plan %1: it's \"%2\"; a, b").arg(n).arg(status);
            plans.push_back(NewPlan(begin, title, status, priority));
        }
    for (PlanRecord &p : plans) {
        // InsertPlan writes the new ID back into the record, so EXPECT_GT sees whether the row got
        // a positive ID.
        InsertPlan(p);
        EXPECT_GT(p.ID, 0);
    }
    return plans;
}

// Every stored plan, read through the same query the export uses; the tests index its result by
// position.
std::vector<PlanRecord> AllStored() { return PlansForExport(AllPlansFilter()); }

QByteArray ExportAll() { return WritePlansIcs(AllStored(), ConfiguredDatabaseTag(), kStamp); }

// A parse error fails the current test without stopping it, and the items inside kYear are read
// anyway.
IncomingItems Items(const QByteArray &text)
{
    const IcsDocument d = IcsDocument::Parse(text);
    EXPECT_EQ(d.error(), IcsError::None);
    return d.items(kYear);
}

// Compares position by position with IDs included, so a round trip must give back the same IDs in
// the same order. Begins compare as BeginSeconds and titles as text.
void ExpectSameRows(const std::vector<PlanRecord> &got, const std::vector<PlanRecord> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].ID, want[i].ID) << i;
        EXPECT_EQ(BeginSeconds(got[i].BeginDate), BeginSeconds(want[i].BeginDate)) << i;
        EXPECT_EQ(got[i].Title.text(), want[i].Title.text()) << i;
        EXPECT_EQ(got[i].Status, want[i].Status) << i;
        EXPECT_EQ(got[i].priority, want[i].priority) << i;
        EXPECT_EQ(got[i].TheYear, want[i].TheYear) << i;
        EXPECT_EQ(got[i].TheMonth, want[i].TheMonth) << i;
        EXPECT_EQ(got[i].TheDay, want[i].TheDay) << i;
        EXPECT_EQ(got[i].TheCell, want[i].TheCell) << i;
    }
}

} // namespace

TEST_F(Exchange, RoundTripIntoAnEmptyDatabaseKeepsEveryField)
{
    StoreAllKinds();
    const std::vector<PlanRecord> before = AllStored();
    ASSERT_EQ(before.size(), 15u);
    const QByteArray file = ExportAll();

    // From here the empty target database is in use, while file still holds what the first one
    // exported.
    SwitchToAnotherDatabase();
    ASSERT_TRUE(AllStored().empty());
    const IncomingItems items = Items(file);
    const QString tag = ConfiguredDatabaseTag();
    // The preview counts new, updated and skipped items before anything is stored, and StoreImport
    // is handed that same plan.
    const ImportPlan plan = PreviewImport(items, tag);
    EXPECT_EQ(plan.newCount(), 15);
    EXPECT_EQ(plan.updatedCount(), 0);
    EXPECT_EQ(plan.skippedCount(), 0);
    const ImportResult done = StoreImport(items, tag, plan);
    EXPECT_EQ(done.inserted, 15);
    EXPECT_EQ(done.updated, 0);
    ExpectSameRows(AllStored(), before);
}

TEST_F(Exchange, AFileReadTwiceChangesNothing)
{
    StoreAllKinds();
    const std::vector<PlanRecord> before = AllStored();
    // The database's own export goes back into it. Every item matches a stored plan with nothing
    // changed, so all 15 are skipped as Unchanged and no row is written.
    const IncomingItems items = Items(ExportAll());
    const QString tag = ConfiguredDatabaseTag();
    const ImportPlan plan = PreviewImport(items, tag);
    EXPECT_EQ(plan.newCount(), 0);
    EXPECT_EQ(plan.updatedCount(), 0);
    ASSERT_EQ(plan.skippedCount(), 15);
    for (const SkippedItem &s : plan.skipped)
        EXPECT_EQ(s.reason, SkipReason::Unchanged);
    const ImportResult done = StoreImport(items, tag, plan);
    EXPECT_EQ(done.inserted + done.updated, 0);
    ExpectSameRows(AllStored(), before);
}

TEST_F(Exchange, ChangesMadeElsewhereUpdateTheSamePlans)
{
    StoreAllKinds();
    std::vector<PlanRecord> expected = AllStored();
    QByteArray file = ExportAll();
    // Another program marks the first task done, renames it and raises it to urgent.
    const int first = file.indexOf("BEGIN:VTODO");
    // The first task in the file, up to but not including its END:VTODO line.
    const int end = file.indexOf("END:VTODO", first);
    QByteArray todo = file.mid(first, end - first);
    const QByteArray original = todo;
    todo.replace("STATUS:NEEDS-ACTION", "STATUS:COMPLETED");
    todo.replace("PRIORITY:0", "PRIORITY:1");
    const int summary = todo.indexOf("SUMMARY:");
    // Cuts from SUMMARY up to the DTSTART line, so this relies on the writer putting DTSTART after
    // SUMMARY; +2 skips the CRLF that ends the old summary.
    todo = todo.left(summary) + "SUMMARY:Renamed elsewhere\r\n" + todo.mid(todo.indexOf("\r\nDTSTART") + 2);
    ASSERT_NE(todo, original);
    // Only the first task's bytes are swapped; the other 14 items stay exactly as exported.
    file.replace(first, original.size(), todo);

    const IncomingItems items = Items(file);
    const QString tag = ConfiguredDatabaseTag();
    const ImportPlan plan = PreviewImport(items, tag);
    EXPECT_EQ(plan.newCount(), 0);
    EXPECT_EQ(plan.updatedCount(), 1);
    EXPECT_EQ(plan.skippedCount(), 14);
    StoreImport(items, tag, plan);
    // Read back, COMPLETED is expected to become status 2 and PRIORITY:1 priority 3, on the same
    // ID and begin, so the update hits the existing row.
    expected[0].Title = QStringLiteral("Renamed elsewhere");
    expected[0].Status = 2;
    expected[0].priority = 3;
    ExpectSameRows(AllStored(), expected);
}

TEST_F(Exchange, AnImportIsStoredWholeOrNotAtAll)
{
    // Three events with plain UIDs, not made by this program's export; the second carries the
    // title refused below.
    const QByteArray file =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\n"
        "BEGIN:VEVENT\r\nUID:1@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T090000Z\r\nSUMMARY:first\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:2@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240306T090000Z\r\nSUMMARY:boom\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:3@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240307T090000Z\r\nSUMMARY:third\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    PlanRecord kept = NewPlan(EncodeDateTime({2024, 2, 1}, {8, 0, 0}), QStringLiteral("kept"), 0, -1);
    InsertPlan(kept);
    // From here the engine rejects "boom", so the second insert fails after the first has gone
    // through.
    RefuseTitle(QStringLiteral("boom"));
    const IncomingItems items = Items(file);
    const QString tag = ConfiguredDatabaseTag();
    const ImportPlan plan = PreviewImport(items, tag);
    ASSERT_EQ(plan.newCount(), 3);
    EXPECT_THROW(StoreImport(items, tag, plan), AppError);
    const std::vector<PlanRecord> rows = AllStored();
    // Only the plan stored before the import remains, so "first" was undone along with the failed
    // insert.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Title.text(), QStringLiteral("kept"));
}

TEST_F(Exchange, ACalendarChangedAfterTheSummaryStoresNothing)
{
    const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\n"
                            "BEGIN:VTODO\r\nUID:1@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T090000Z\r\n"
                            "SUMMARY:meeting\r\nEND:VTODO\r\n"
                            "BEGIN:VTODO\r\nUID:2@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240306T090000Z\r\n"
                            "SUMMARY:other\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const IncomingItems items = Items(file);
    const QString tag = ConfiguredDatabaseTag();
    const ImportPlan plan = PreviewImport(items, tag);
    ASSERT_EQ(plan.newCount(), 2);
    // The calendar stores the same plan while the summary is open.
    PlanRecord same = items.plans[0].plan;
    InsertPlan(same);
    ASSERT_GT(same.ID, 0);
    // StoreImport finds a row the preview didn't know of and throws CalendarChangedError, storing
    // neither plan; the one row left is the hand-inserted one.
    EXPECT_THROW(StoreImport(items, tag, plan), CalendarChangedError);
    EXPECT_EQ(AllStored().size(), 1u);
    // Asked again, the import sees it and stores only the other plan.
    const ImportPlan again = PreviewImport(items, tag);
    EXPECT_EQ(again.newCount(), 1);
    EXPECT_EQ(StoreImport(items, tag, again).inserted, 1);
    EXPECT_EQ(AllStored().size(), 2u);
}

TEST_F(Exchange, ExportOfDaysTakesThoseDaysOnly)
{
    StoreAllKinds(); // one plan on each of 1 to 15 March
    // DaysFilter takes 3 to 5 March inclusive, so three plans, the first on day 3 and the last on
    // day 5.
    const std::vector<PlanRecord> days = PlansForExport(DaysFilter(EncodeDate(2024, 3, 3), EncodeDate(2024, 3, 5)));
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].TheDay, 3);
    EXPECT_EQ(days[2].TheDay, 5);
    const IncomingItems back = Items(WritePlansIcs(days, ConfiguredDatabaseTag(), kStamp));
    EXPECT_EQ(back.plans.size(), 3u);
}

namespace {

// Drops TPlanRepeat on a connection of its own. The AppError thrown when the table doesn't exist
// yet is caught here.
void DropRepeatTable()
{
    try {
        auto conn = OpenDataConnection();
        DataSet drop(*conn);
        drop.setCommandText(QStringLiteral("DROP TABLE TPlanRepeat"));
        drop.execSql();
    } catch (const AppError &) {
        // none yet
    }
}

} // namespace

TEST_F(Exchange, RepeatingPlansTravelAsRulesWithTheirDeletedOccurrences)
{
    // Starts without TPlanRepeat, so no rules from an earlier test can be read back here.
    DropRepeatTable();
    // Lunar leap 4-1 of 2020 yearly, its 2022 occurrence (1 May) deleted; a weekly plan.
    PlanRecord birthday = NewPlan(EncodeDateTime({2020, 5, 23}, {8, 0, 0}), QStringLiteral("Grandmother"), 0, 1);
    InsertPlan(birthday);
    PlanRecord weekly = NewPlan(EncodeDateTime({2024, 3, 4}, {18, 0, 0}), QStringLiteral("Gym"), 0, -1);
    InsertPlan(weekly);
    const RepeatRule lunar{RepeatKind::YearlyLunar, 1, 0, 0, 0};
    // Weekly with interval 1 on the days set in the mask, until 30 June 2024.
    const RepeatRule gym{RepeatKind::Weekly, 1, 0b0010010, EncodeDate(2024, 6, 30), 0};
    ASSERT_TRUE(StoreRepeatRule(birthday, lunar));
    ASSERT_TRUE(StoreRepeatRule(weekly, gym));
    ASSERT_TRUE(StoreOccurrenceChange(birthday, lunar, {static_cast<int>(EncodeDate(2022, 5, 1)), true, 0, 0}));
    const std::vector<PlanRecord> plans = AllStored();
    // The rules go out next to the plans; RSCALE=CHINESE in the file shows the lunar rule was
    // written as a Chinese-calendar recurrence.
    const QByteArray file = WritePlansIcs(plans, ConfiguredDatabaseTag(), kStamp, RulesForExport(plans));
    EXPECT_TRUE(file.contains("RSCALE=CHINESE")) << file.constData();
    // Dropped before the switch because on PostgreSQL the other database is the same one with only
    // TPlan emptied; otherwise the rules would still be there when the import runs.
    DropRepeatTable();

    SwitchToAnotherDatabase();
    // Dropped once more after the switch, so whichever engine runs, the target starts with no
    // rules.
    DropRepeatTable();
    const IncomingItems items = Items(file);
    const QString tag = ConfiguredDatabaseTag();
    const ImportPlan plan = PreviewImport(items, tag);
    EXPECT_EQ(plan.newCount(), 2);
    StoreImport(items, tag, plan);
    const std::vector<PlanRecord> after = AllStored();
    ASSERT_EQ(after.size(), 2u);
    RepeatingPlan read;
    // after[0] is the birthday, the earlier begin; its lunar rule and its one deleted 2022
    // occurrence must come back equal.
    ASSERT_TRUE(ReadRepeatRule(after[0].ID, read));
    EXPECT_EQ(read.Rule, lunar);
    ASSERT_EQ(read.Changes.size(), 1u);
    EXPECT_EQ(read.Changes[0], (OccurrenceChange{static_cast<int>(EncodeDate(2022, 5, 1)), true, 0, 0}));
    ASSERT_TRUE(ReadRepeatRule(after[1].ID, read));
    EXPECT_EQ(read.Rule, gym);
    DropRepeatTable();
}
