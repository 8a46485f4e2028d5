// The statements on TPlan and their effects on a real table.
#include "tests/storage/plansuite.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/dbclock.h"
#include "storage/planqueries.h"
#include "storage/plans.h"
#include "tests/storage/tablerows.h"

#include <QDateTime>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <csignal>

using namespace vostrel;

namespace {

// Builds an unsaved record whose year, month, day and cell all agree with BeginDate. Status 0 and
// priority -1 are the defaults, the same values an editor with nothing chosen stores.
PlanRecord makePlan(int y, int m, int d, int h, int mi, int s, const QString &title, int status = 0,
                    int priority = -1)
{
    PlanRecord p;
    p.BeginDate = EncodeDateTime({y, m, d}, {h, mi, s});
    p.Title = title;
    p.TheYear = y;
    p.TheMonth = m;
    p.TheDay = d;
    // The cell is the record's place in a month grid: the weekday cell of the 1st, plus d - 1.
    p.TheCell = DayOfWeek(EncodeDate(y, m, 1)) + d - 1;
    p.Status = status;
    p.priority = priority;
    return p;
}

// Inserts a copy and returns it carrying the ID that InsertPlan wrote into it, so later DeletePlan
// or UpdatePlan calls can find the row. A failed insert leaves ID -1; that fails the expectation,
// but the record is still returned.
PlanRecord stored(PlanRecord p)
{
    InsertPlan(p);
    EXPECT_GT(p.ID, 0);
    return p;
}

// Keeps the row order, so comparing against a literal vector also checks the order TableRows
// gives, which is ascending ID.
std::vector<int> ids(const std::vector<PlanRecord> &rows)
{
    std::vector<int> v;
    for (const PlanRecord &r : rows)
        v.push_back(r.ID);
    return v;
}

// monthPlans, duePlans and queried collect rows in callback order. A false return is recorded by
// EXPECT_TRUE without stopping the test, which then sees whatever rows arrived.
std::vector<PlanRecord> monthPlans(DayNumber date)
{
    std::vector<PlanRecord> rows;
    EXPECT_TRUE(ForEachMonthPlan(date, [&](const PlanRecord &r) { rows.push_back(r); }));
    return rows;
}

std::vector<PlanRecord> duePlans()
{
    std::vector<PlanRecord> rows;
    EXPECT_TRUE(ForEachDuePlan([&](const PlanRecord &r) { rows.push_back(r); }));
    return rows;
}

std::vector<PlanRecord> queried(const QueryFilter &f)
{
    std::vector<PlanRecord> rows;
    EXPECT_TRUE(ForEachQueriedPlan(f, [&](const PlanRecord &r) { rows.push_back(r); }));
    return rows;
}

std::vector<QString> titles(const std::vector<PlanRecord> &rows)
{
    std::vector<QString> v;
    for (const PlanRecord &r : rows)
        v.push_back(r.Title);
    return v;
}

// Each test starts on an empty TPlan from PreparePlanDatabase, or is skipped with the engine's
// reason when that engine is absent.
class PlanStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!PreparePlanDatabase(&why))
            GTEST_SKIP() << why;
    }
    void TearDown() override
    {
        // Clears any clock a test pinned, so the fixed "now" of one test cannot shift the due
        // window of the next.
        SetDatabaseClock(nullptr);
        ReleasePlanDatabase();
    }
};

} // namespace

// In an empty table the first insert gets ID 1 and the next gets 2, and every column reads back as
// written.
TEST_F(PlanStatements, InsertStoresEveryColumnAndNumbersFromOne)
{
    // 15 August 2006 was a Tuesday after a Tuesday first: cell 3 + 15 - 1 = 17.
    PlanRecord p = makePlan(2006, 8, 15, 9, 30, 15, QStringLiteral("Meeting"));
    EXPECT_EQ(p.TheCell, 17);
    InsertPlan(p);
    EXPECT_EQ(p.ID, 1);
    const auto rows = TableRows();
    ASSERT_EQ(rows.size(), 1u);
    const PlanRecord &r = rows[0];
    EXPECT_EQ(r.ID, 1);
    EXPECT_EQ(r.Title.text(), QStringLiteral("Meeting"));
    // The tolerance is half a millisecond in day units (86400e3 ms per day), so a stored time may
    // differ only by rounding below a millisecond.
    EXPECT_NEAR(r.BeginDate, p.BeginDate, 0.5 / 86400e3);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.priority, -1);
    EXPECT_EQ(r.TheYear, 2006);
    EXPECT_EQ(r.TheMonth, 8);
    EXPECT_EQ(r.TheDay, 15);
    EXPECT_EQ(r.TheCell, 17);

    PlanRecord q = makePlan(2006, 8, 16, 0, 0, 0, QStringLiteral("next"));
    InsertPlan(q);
    EXPECT_EQ(q.ID, 2);
}

// A new ID is one more than the highest ID present. After deleting 3, the next insert gets 3
// again. After deleting 1, the next gets 4, because 3 is still the highest. The table ends with 2,
// 3, 4.
TEST_F(PlanStatements, HighestIdIsReusedAfterItsDeletion)
{
    PlanRecord a = stored(makePlan(2020, 1, 1, 8, 0, 0, QStringLiteral("a")));
    stored(makePlan(2020, 1, 2, 8, 0, 0, QStringLiteral("b")));
    PlanRecord c = stored(makePlan(2020, 1, 3, 8, 0, 0, QStringLiteral("c")));
    EXPECT_EQ(c.ID, 3);
    EXPECT_TRUE(DeletePlan(c));
    EXPECT_EQ(stored(makePlan(2020, 1, 4, 8, 0, 0, QStringLiteral("d"))).ID, 3);
    EXPECT_TRUE(DeletePlan(a));
    EXPECT_EQ(stored(makePlan(2020, 1, 5, 8, 0, 0, QStringLiteral("e"))).ID, 4);
    EXPECT_EQ(ids(TableRows()), (std::vector<int>{2, 3, 4}));
    // A statement that matches no row is no error.
    PlanRecord missing;
    // No row has ID 99, so both statements succeed without touching anything and the count stays
    // at 3.
    missing.ID = 99;
    EXPECT_TRUE(DeletePlan(missing));
    EXPECT_TRUE(UpdatePlan(missing));
    EXPECT_EQ(TableRows().size(), 3u);
}

// Titles are cut to at most 255 UTF-8 bytes without splitting a character. Quotes, placeholders
// and percent signs are stored literally, and a lone surrogate becomes U+FFFD.
TEST_F(PlanStatements, TitlesAreCutToTheirFirst255BytesAndStoredAsTyped)
{
    struct Row { QString typed; QString kept; };
    // A 'a' plus 128 two-byte characters would need 257 bytes, so 127 are kept (1 + 254). 'a' plus
    // 64 four-byte characters would need 257, so 63 are kept (1 + 252 = 253 bytes).
    const Row rows[] = {
        {QString(300, u'x'), QString(255, u'x')},
        // Three-byte characters: 85 of them fill 255 bytes exactly.
        {QString(100, QChar(0x8BA1)), QString(85, QChar(0x8BA1))},
        // Two-byte characters after one ASCII letter: 127 fit in 254 bytes.
        {u'a' + QString(150, QChar(0xE9)), u'a' + QString(127, QChar(0xE9))},
        // Four-byte characters are never split: 63 fit after the letter.
        {u'a' + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(64),
         u'a' + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(63)},
        {QStringLiteral("it's \"quoted\"'; drop table TPlan; --"),
         QStringLiteral("it's \"quoted\"'; drop table TPlan; --")},
        {QStringLiteral(":VTitle ? %s \\ 100%"), QStringLiteral(":VTitle ? %s \\ 100%")},
        // A lone surrogate (pasted half of a pair) becomes U+FFFD and takes nothing
        // with it; a whole pair stays.
        {QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("bc"), QStringLiteral("a\uFFFDbc")},
        {QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("bc"), QStringLiteral("a\uFFFDbc")},
        {QStringLiteral("end") + QChar(0xD83D), QStringLiteral("end\uFFFD")},
        {QString(QChar(0xDE00)) + QChar(0xD83D) + QChar(0xDE00), QStringLiteral("\uFFFD\U0001F600")},
    };
    // One row is inserted per entry in array order, so back[i] pairs with rows[i] because
    // TableRows returns rows by ascending ID.
    int day = 1;
    for (const Row &r : rows)
        stored(makePlan(2021, 3, day++, 10, 0, 0, r.typed));
    const auto back = TableRows();
    ASSERT_EQ(back.size(), std::size(rows));
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].Title.text(), rows[i].kept) << i;
        // The byte cap is checked on every row, including those kept whole.
        EXPECT_LE(back[i].Title.text().toUtf8().size(), 255) << i;
    }
}

TEST_F(PlanStatements, UnchosenPriorityAndStatusAreStoredAsMinusOneAndZero)
{
    // Only the date fields and title are set here; Status and priority keep the record's defaults,
    // and the table must hold -1 and 0 for them.
    PlanRecord p; // as the editor leaves it with nothing chosen
    p.BeginDate = EncodeDateTime({2022, 5, 1}, {7, 0, 0});
    p.TheYear = 2022;
    p.TheMonth = 5;
    p.TheDay = 1;
    p.TheCell = 1;
    p.Title = QStringLiteral("defaults");
    InsertPlan(p);
    const auto rows = TableRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].priority, -1);
    EXPECT_EQ(rows[0].Status, 0);
}

// An update, keyed by ID, writes only Title, Status and priority. Every other field of the passed
// record is ignored.
TEST_F(PlanStatements, UpdateChangesTitleStatusAndPriorityOnly)
{
    PlanRecord p = stored(makePlan(2023, 6, 10, 18, 45, 0, QStringLiteral("before"), 0, 1));
    PlanRecord other = stored(makePlan(2023, 6, 11, 9, 0, 0, QStringLiteral("other")));
    PlanRecord changed = p;
    changed.Title = QStringLiteral("after 'it'");
    changed.Status = 2;
    changed.priority = 3;
    // Fields an update must never write.
    changed.BeginDate += 40;
    changed.TheYear = 1999;
    changed.TheMonth = 1;
    changed.TheDay = 2;
    changed.TheCell = 30;
    EXPECT_TRUE(UpdatePlan(changed));
    const auto rows = TableRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Title.text(), QStringLiteral("after 'it'"));
    EXPECT_EQ(rows[0].Status, 2);
    EXPECT_EQ(rows[0].priority, 3);
    EXPECT_NEAR(rows[0].BeginDate, p.BeginDate, 0.5 / 86400e3);
    EXPECT_EQ(rows[0].TheYear, 2023);
    EXPECT_EQ(rows[0].TheMonth, 6);
    EXPECT_EQ(rows[0].TheDay, 10);
    EXPECT_EQ(rows[0].TheCell, p.TheCell);
    // The second row is untouched, so the update reached only the one ID.
    EXPECT_EQ(rows[1].Title.text(), other.Title.text());
    EXPECT_EQ(rows[1].Status, 0);
}

// While Conn() points at an unreachable database, an insert reports ID -1, every other statement
// returns false and no callback runs. Restoring the string lets TableRows confirm the one row is
// unchanged.
TEST_F(PlanStatements, UnreachableDatabaseChangesNothingAndSaysSo)
{
    PlanRecord kept = stored(makePlan(2024, 1, 1, 12, 0, 0, QStringLiteral("kept")));
    const QString reachable = Conn().connectionString();
    Conn().setConnectionString(UnreachableConnectionString());

    PlanRecord p = makePlan(2024, 1, 2, 12, 0, 0, QStringLiteral("lost?"));
    InsertPlan(p);
    EXPECT_EQ(p.ID, -1);
    PlanRecord changed = kept;
    changed.Title = QStringLiteral("changed");
    EXPECT_FALSE(UpdatePlan(changed));
    EXPECT_FALSE(DeletePlan(kept));
    int seen = 0;
    // One counter is shared by all four reads; any row delivered despite a failure would show up
    // here.
    const auto count = [&](const PlanRecord &) { ++seen; };
    EXPECT_FALSE(ForEachMonthPlan(kept.BeginDate, count));
    EXPECT_FALSE(ForEachDuePlan(count));
    EXPECT_FALSE(ForEachPlanBeginningBetween(kept.BeginDate - 1, kept.BeginDate + 1, count));
    EXPECT_FALSE(ForEachQueriedPlan(MakeQueryFilter(kept.BeginDate, kept.BeginDate, QString(), -1), count));
    EXPECT_EQ(seen, 0);

    Conn().setConnectionString(reachable);
    const auto rows = TableRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Title.text(), QStringLiteral("kept"));
}

// A month read returns only that year and month, ordered by day and then by descending status. The
// time of day plays no part: "2-done" at 08:00 comes before "2-doing" at 07:00.
TEST_F(PlanStatements, MonthPlansComeByDayThenDescendingStatus)
{
    stored(makePlan(2010, 6, 2, 9, 0, 0, QStringLiteral("2-todo"), 0));
    stored(makePlan(2010, 6, 1, 9, 0, 0, QStringLiteral("1-done"), 2, 0));
    stored(makePlan(2010, 6, 2, 8, 0, 0, QStringLiteral("2-done"), 2));
    stored(makePlan(2010, 7, 1, 9, 0, 0, QStringLiteral("july"), 0));
    stored(makePlan(2011, 6, 1, 9, 0, 0, QStringLiteral("next year"), 0));
    stored(makePlan(2010, 6, 2, 7, 0, 0, QStringLiteral("2-doing"), 1, 3));
    stored(makePlan(2010, 6, 30, 23, 59, 59, QStringLiteral("30-todo"), 0));

    // Any instant inside the month selects it. Here the 17th plus 0.25 of a day (06:00) gives all
    // of June.
    const auto rows = monthPlans(EncodeDate(2010, 6, 17) + 0.25);
    EXPECT_EQ(titles(rows), (std::vector<QString>{QStringLiteral("1-done"), QStringLiteral("2-done"),
                                                  QStringLiteral("2-doing"), QStringLiteral("2-todo"),
                                                  QStringLiteral("30-todo")}));
    ASSERT_EQ(rows.size(), 5u);
    const PlanRecord &doing = rows[2];
    EXPECT_EQ(doing.Status, 1);
    EXPECT_EQ(doing.priority, 3);
    // The 2nd sits one cell after the weekday cell of June 1.
    EXPECT_EQ(doing.TheCell, DayOfWeek(EncodeDate(2010, 6, 1)) + 1);
    EXPECT_NEAR(doing.BeginDate, EncodeDateTime({2010, 6, 2}, {7, 0, 0}), 0.5 / 86400e3);
    EXPECT_EQ(doing.EntryMark, 0);
    EXPECT_TRUE(monthPlans(EncodeDate(2010, 5, 1)).empty());
}

// Due plans are those beginning in [now, now + 60 s): 14:29:59 and 14:31:00 fall outside. A done
// status does not exclude a plan.
TEST_F(PlanStatements, DuePlansBeginWithinTheComingMinute)
{
    const DayNumber now = EncodeDateTime({2025, 3, 9}, {14, 30, 0});
    // The database's notion of now is fixed, so the window does not depend on the wall clock;
    // TearDown clears it.
    SetDatabaseClock([now] { return now; });
    // One second as a fraction of a day, the unit of DayNumber.
    const double second = 1.0 / 86400;
    stored(makePlan(2025, 3, 9, 14, 29, 59, QStringLiteral("a second ago")));
    stored(makePlan(2025, 3, 9, 14, 30, 0, QStringLiteral("now")));
    stored(makePlan(2025, 3, 9, 14, 30, 30, QStringLiteral("in 30 s, done"), 2));
    stored(makePlan(2025, 3, 9, 14, 30, 59, QStringLiteral("in 59 s")));
    stored(makePlan(2025, 3, 9, 14, 31, 0, QStringLiteral("in a minute")));
    stored(makePlan(2025, 3, 10, 14, 30, 0, QStringLiteral("tomorrow")));
    std::vector<QString> due = titles(duePlans());
    // Sorted because the read's order is not part of what is checked.
    std::sort(due.begin(), due.end());
    EXPECT_EQ(due, (std::vector<QString>{QStringLiteral("in 30 s, done"), QStringLiteral("in 59 s"),
                                         QStringLiteral("now")}));

    // Ticks 59 s apart overlap by one second: a plan in it is announced twice.
    SetDatabaseClock([=] { return now + 59 * second; });
    // At now + 59 s the window is [14:30:59, 14:31:59), so "in 59 s" is due again and "in a
    // minute" joins it.
    due = titles(duePlans());
    std::sort(due.begin(), due.end());
    EXPECT_EQ(due, (std::vector<QString>{QStringLiteral("in 59 s"), QStringLiteral("in a minute")}));
}

// The range is half-open: a plan at `from` is included, a plan at `to` is not.
TEST_F(PlanStatements, PlansBeginningBetweenIncludeTheStartAndExcludeTheEnd)
{
    const DayNumber from = EncodeDateTime({2025, 3, 9}, {14, 0, 0});
    const DayNumber to = EncodeDateTime({2025, 3, 9}, {15, 0, 0});
    stored(makePlan(2025, 3, 9, 13, 59, 59, QStringLiteral("before")));
    stored(makePlan(2025, 3, 9, 14, 0, 0, QStringLiteral("at the start")));
    stored(makePlan(2025, 3, 9, 14, 59, 59, QStringLiteral("last second")));
    stored(makePlan(2025, 3, 9, 15, 0, 0, QStringLiteral("at the end")));
    std::vector<PlanRecord> rows;
    EXPECT_TRUE(ForEachPlanBeginningBetween(from, to, [&](const PlanRecord &r) { rows.push_back(r); }));
    std::vector<QString> got = titles(rows);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<QString>{QStringLiteral("at the start"), QStringLiteral("last second")}));
    // An empty or reversed range finds nothing.
    rows.clear();
    // Swapping the bounds still succeeds as a statement but yields no rows.
    EXPECT_TRUE(ForEachPlanBeginningBetween(to, from, [&](const PlanRecord &r) { rows.push_back(r); }));
    EXPECT_TRUE(rows.empty());
}

// A query covers whole days from the first date to the last, whatever the times of day. Rows come
// in begin order; at equal begins the status-0 row precedes the status-1 row even though it was
// inserted later.
TEST_F(PlanStatements, QueryCoversTheDaysOfTheRange)
{
    stored(makePlan(2024, 4, 30, 23, 59, 59, QStringLiteral("day before")));
    stored(makePlan(2024, 5, 1, 0, 0, 0, QStringLiteral("first day, midnight"), 1));
    stored(makePlan(2024, 5, 1, 0, 0, 0, QStringLiteral("first day, midnight, todo"), 0));
    stored(makePlan(2024, 5, 20, 13, 0, 0, QStringLiteral("Lunch with ABC"), 2));
    stored(makePlan(2024, 5, 31, 23, 59, 59, QStringLiteral("last second")));
    stored(makePlan(2024, 6, 1, 0, 0, 0, QStringLiteral("day after")));

    // With last at 04:48 on the 31st, a plan at 23:59:59 that day is still included, and 00:00 on
    // the 1st is included despite first's 16:48.
    const DayNumber first = EncodeDate(2024, 5, 1) + 0.7; // the picker's time plays no part
    const DayNumber last = EncodeDate(2024, 5, 31) + 0.2;
    EXPECT_EQ(titles(queried(MakeQueryFilter(first, last, QString(), -1))),
              (std::vector<QString>{QStringLiteral("first day, midnight, todo"),
                                    QStringLiteral("first day, midnight"), QStringLiteral("Lunch with ABC"),
                                    QStringLiteral("last second")}));
    // The search piece is trimmed of surrounding blanks and matched without regard to case: "  abc
    // \t" finds "ABC".
    EXPECT_EQ(titles(queried(MakeQueryFilter(first, last, QStringLiteral("  abc \t"), -1))),
              (std::vector<QString>{QStringLiteral("Lunch with ABC")}));
    // -1 means any status; any other value keeps only rows with exactly that status.
    EXPECT_EQ(titles(queried(MakeQueryFilter(first, last, QString(), 1))),
              (std::vector<QString>{QStringLiteral("first day, midnight")}));
    // Text and status filters combine: both midnight rows match the text, but only the status-0
    // one is returned.
    EXPECT_EQ(titles(queried(MakeQueryFilter(first, last, QStringLiteral("midnight"), 0))),
              (std::vector<QString>{QStringLiteral("first day, midnight, todo")}));
    // A reversed range gives an empty result, not a failure.
    EXPECT_TRUE(queried(MakeQueryFilter(last, first, QString(), -1)).empty());
}

// Quotes in the search piece are matched as plain characters. "b's B" finds "Bob's birthday", the
// other two pieces match nothing, and both rows survive.
TEST_F(PlanStatements, QuerySearchPieceCannotChangeTheStatement)
{
    stored(makePlan(2024, 7, 1, 9, 0, 0, QStringLiteral("Bob's birthday")));
    stored(makePlan(2024, 7, 2, 9, 0, 0, QStringLiteral("plain")));
    const DayNumber first = EncodeDate(2024, 7, 1);
    const DayNumber last = EncodeDate(2024, 7, 31);
    EXPECT_EQ(titles(queried(MakeQueryFilter(first, last, QStringLiteral("b's B"), -1))),
              (std::vector<QString>{QStringLiteral("Bob's birthday")}));
    EXPECT_TRUE(queried(MakeQueryFilter(first, last, QStringLiteral("x' or '1'='1"), -1)).empty());
    EXPECT_TRUE(queried(MakeQueryFilter(first, last, QStringLiteral("'); delete from TPlan; --"), -1)).empty());
    EXPECT_EQ(TableRows().size(), 2u);
}

#ifdef VOSTREL_INSERT_WORKER
namespace {

struct WritersOutcome {
    QSet<int> reported;     // the numbers the workers were given
    // Counts every "id" line, duplicates included; comparing it with reported.size() reveals a
    // number handed out twice.
    int reportedCount = 0;  // acknowledged inserts
    int failures = 0;       // inserts that reported failure
    QStringList errors;     // what the failed ones said
};

// `writers` processes insert `each` plans at the same moment, so their inserts
// interleave; every acknowledged number and every failure is counted.
WritersOutcome runWriters(int writers, int each)
{
    // Each worker gets the connection string, its insert count and a start time 1.5 s ahead in
    // epoch milliseconds, so all processes are launched before any begins inserting.
    WritersOutcome out;
    const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < writers; ++i) {
        auto w = std::make_unique<QProcess>();
        w->setProcessChannelMode(QProcess::SeparateChannels);
        w->start(QStringLiteral(VOSTREL_INSERT_WORKER), {Conn().connectionString(), QString::number(each), startAt});
        procs.push_back(std::move(w));
    }
    for (auto &w : procs) {
        // Workers run in parallel and are awaited in turn, each for up to 180 s.
        EXPECT_TRUE(w->waitForFinished(180000));
        // Each worker prints "id N" per acknowledged insert and a line beginning "failed" per
        // failed one. Any other output is ignored.
        const QList<QByteArray> lines = w->readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("id ")) {
                out.reported.insert(line.mid(3).toInt());
                ++out.reportedCount;
            } else if (line.startsWith("failed")) {
                ++out.failures;
            }
        }
        const QString err = QString::fromLocal8Bit(w->readAllStandardError()).trimmed();
        if (!err.isEmpty())
            out.errors << err;
        // A worker must exit with 0 even when some of its inserts failed; its stderr is shown if
        // it does not.
        EXPECT_EQ(w->exitCode(), 0) << err.toStdString();
    }
    return out;
}

// Every attempt is either acknowledged or failed, and the table holds exactly the acknowledged
// IDs, no more and no fewer.
void expectEveryAcknowledgedRowStored(const WritersOutcome &out, int attempted)
{
    // No number was handed out twice, and every reported insert is in the table once.
    EXPECT_EQ(out.reported.size(), out.reportedCount);
    EXPECT_EQ(out.reportedCount + out.failures, attempted);
    const auto rows = TableRows();
    const std::vector<int> tableIds = ids(rows);
    EXPECT_EQ(int(rows.size()), out.reportedCount);
    EXPECT_EQ(QSet<int>(tableIds.begin(), tableIds.end()), out.reported);
}

} // namespace

TEST_F(PlanStatements, ConcurrentInsertsFromTwoProcessesNeverShareAnId)
{
    constexpr int kEach = 40;
    const WritersOutcome out = runWriters(2, kEach);
    expectEveryAcknowledgedRowStored(out, 2 * kEach);
    // How many failures are acceptable is decided per engine by ExpectConcurrentFailures.
    ExpectConcurrentFailures(out.failures);
}

TEST_F(PlanStatements, KilledWritersLoseNoAcknowledgedPlan)
{
    // A writer killed (kill -9) at a random moment while it inserts without pause:
    // every plan it was told had been stored is there afterwards, and the database is
    // whole. VOSTREL_KILL_ROUNDS sets how many kills (the figures of the issue note
    // come from 200).
    bool set = false;
    // The flag is false when the variable is unset or not an integer, giving 20 kills. max(1, ...)
    // keeps at least one round when it is set to 0 or less.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("VOSTREL_KILL_ROUNDS", &set));
    const int kills = set ? rounds : 20;
    // A fixed seed repeats the same kill delays on every run.
    std::mt19937 rng(20240607);
    QSet<int> acknowledged;
    int killed = 0;
    for (int round = 0; round < kills; ++round) {
        QProcess w;
        // A start time of 0 and a huge count make the worker insert at once and without end, until
        // it is killed.
        w.start(QStringLiteral(VOSTREL_INSERT_WORKER), {Conn().connectionString(), QStringLiteral("1000000"),
                                                        QStringLiteral("0")});
        ASSERT_TRUE(w.waitForStarted(10000));
        // The worker is killed 30 to 329 ms after starting.
        QThread::msleep(30 + rng() % 300);
        ::kill(pid_t(w.processId()), SIGKILL);
        ASSERT_TRUE(w.waitForFinished(10000));
        // Only workers that actually died from the signal count as kills, which bounds the
        // unreported rows below.
        killed += w.exitStatus() == QProcess::CrashExit;
        for (const QByteArray &line : w.readAllStandardOutput().split('\n')) {
            if (line.startsWith("id "))
                acknowledged.insert(line.mid(3).toInt());
        }
    }
    const auto rows = TableRows();
    const std::vector<int> tableIds = ids(rows);
    const QSet<int> present(tableIds.begin(), tableIds.end());
    int missing = 0;
    for (int id : acknowledged)
        missing += !present.contains(id);
    EXPECT_EQ(missing, 0);
    EXPECT_GT(acknowledged.size(), 0);
    // Killed between its commit and its report, a writer leaves a row nobody was told
    // about; never more than one per kill.
    EXPECT_LE(present.size() - acknowledged.size(), killed);
    auto conn = OpenDataConnection();
    // The integrity check runs only on SQLite, where a whole database answers with the single
    // value "ok".
    if (conn->dialect() == SqlDialect::Sqlite) {
        DataSet check(*conn);
        check.setCommandText(QStringLiteral("PRAGMA integrity_check"));
        check.open();
        EXPECT_EQ(check.asString(0), QStringLiteral("ok"));
    }
    std::printf("kills %d, acknowledged rows %lld, rows present %lld, acknowledged rows missing %d\n", killed,
                qint64(acknowledged.size()), qint64(present.size()), missing);
}

// With four writers, each conflict is retried after a random pause, so all 400 inserts must
// succeed. Any error texts are joined with '|' in the failure message.
TEST_F(PlanStatements, FourWritersAtOnceLoseNoInsert)
{
    // Four programs inserting without pause: each conflict is tried again after a
    // random pause, so that no insert fails while the database is healthy.
    constexpr int kWriters = 4;
    constexpr int kEach = 100;
    const WritersOutcome out = runWriters(kWriters, kEach);
    expectEveryAcknowledgedRowStored(out, kWriters * kEach);
    EXPECT_EQ(out.failures, 0) << out.errors.join(QLatin1Char('|')).toStdString();
    std::printf("writers %d, inserts %d, acknowledged %d, rows present %zu, failed %d\n", kWriters,
                kWriters * kEach, out.reportedCount, TableRows().size(), out.failures);
}
#endif
