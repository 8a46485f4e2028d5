// The statement suite on the embedded engine, and what only that engine does.
#include "tests/storage/plansuite.h"

#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/dbclock.h"
#include "storage/planqueries.h"
#include "storage/plans.h"
#include "storage/planstatements.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>

using namespace vostrel;

namespace {

// Owns the folder holding the test database; resetting it removes the folder and the file in it.
std::unique_ptr<QTemporaryDir> g_dir;

// Wraps a file path in the connection string used for the test database, the unreachable case and
// the worker program; only the path varies.
QString jet(const QString &path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
        + QStringLiteral(";Persist Security Info=False");
}

} // namespace

// Each call starts from a new temporary folder and an empty file, so no plan from an earlier test
// survives; the shared connection is closed before it is pointed at the new file, and opened only
// once the file exists.
bool PreparePlanDatabase(std::string *)
{
    g_dir = std::make_unique<QTemporaryDir>();
    Conn().close();
    CreateDatabaseFile(g_dir->filePath(QStringLiteral("plans.db")));
    Conn().setConnectionString(jet(g_dir->filePath(QStringLiteral("plans.db"))));
    Conn().setProvider(QStringLiteral("MSDASQL.1"));
    OpenMainConnection(); // gives the new file its table
    return true;
}

// Closes the connection first so the file is no longer held open when the folder and the file in
// it are removed.
void ReleasePlanDatabase()
{
    Conn().close();
    g_dir.reset();
}

QString UnreachableConnectionString() { return jet(QStringLiteral("/nonexistent-folder/plans.db")); }

void ExpectConcurrentFailures(int failures)
{
    // The write lock is taken before the maximum is read: the second program waits.
    EXPECT_EQ(failures, 0);
}

// Pins the statement texts exactly, spacing included: Title and BeginDate are bound as :VTitle and
// :VBeginDate, other values are written into the text, and the insert shows 2006 although TheYear
// is never set here.
TEST(PlanStatementTexts, AreExact)
{
    PlanRecord p;
    p.ID = 7;
    p.BeginDate = EncodeDateTime({2006, 8, 15}, {10, 0, 0});
    p.TheMonth = 8;
    p.TheDay = 15;
    p.TheCell = 17;
    p.Status = 0;
    p.priority = -1;
    // The worked example: new number 7 for a plan on 15 August 2006.
    EXPECT_EQ(InsertPlanStatement(7, p),
              QStringLiteral("INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell) "
                             "VALUES (7,:VTitle,:VBeginDate,0,-1,2006,8,15,17)"));
    EXPECT_EQ(MaxIdStatement(), QStringLiteral("select Max(ID) as MaxID from tPlan"));
    p.Status = 2;
    p.priority = 3;
    EXPECT_EQ(UpdatePlanStatement(p), QStringLiteral("update  tplan set Title=:VTitle ,Status=2 ,priority=3 where id=7"));
    EXPECT_EQ(DeletePlanStatement(p), QStringLiteral("delete from  tplan   where id=7"));
    // Within a month the list runs by day and, within a day, by Status descending.
    EXPECT_EQ(MonthPlansStatement(2006, 8),
              QStringLiteral("SELECT * FROM TPlan  where TheYear=2006 and theMonth=8 order by  TheYear,TheMonth,TheDay,Status desc "));

    // A default filter adds only the date range, with strict bounds, and no title or status test.
    QueryFilter f;
    EXPECT_EQ(QueryPlansStatement(f, SqlDialect::Sqlite),
              QStringLiteral("SELECT * FROM TPlan  where 1=1 and (BeginDate>:VBeginDate and BeginDate<:VEndDate)  "
                             "order by   BeginDate,Status  "));
    // A title piece adds a like test on :VTitle and status index 1 adds Status=1; the PostgreSQL
    // form wraps both sides in upper() so case is ignored.
    f.TitlePart = QStringLiteral("abc");
    f.StatusIndex = 1;
    EXPECT_EQ(QueryPlansStatement(f, SqlDialect::Sqlite),
              QStringLiteral("SELECT * FROM TPlan  where 1=1 and (BeginDate>:VBeginDate and BeginDate<:VEndDate)  "
                             "and Title like :VTitle and Status=1 order by   BeginDate,Status  "));
    EXPECT_EQ(QueryPlansStatement(f, SqlDialect::PostgreSql),
              QStringLiteral("SELECT * FROM TPlan  where 1=1 and (BeginDate>:VBeginDate and BeginDate<:VEndDate)  "
                             "and upper(Title) like upper(:VTitle) and Status=1 order by   BeginDate,Status  "));
}

// Worked bounds: a start of 1 March 15:00 gives 29 February 23:59:59, one second before that day,
// and an end of 31 March gives 1 April 00:00, so the strict comparisons take in both whole days.
TEST(QueryFilter, BoundsAndSearchPiece)
{
    const QueryFilter f = MakeQueryFilter(EncodeDateTime({2024, 3, 1}, {15, 0, 0}), EncodeDate(2024, 3, 31),
                                          QStringLiteral("\t  ") + QString(120, u'z') + QStringLiteral("  "), 2);
    EXPECT_DOUBLE_EQ(f.AfterTime, EncodeDateTime({2024, 2, 29}, {23, 59, 59}));
    EXPECT_DOUBLE_EQ(f.BeforeTime, EncodeDate(2024, 4, 1));
    EXPECT_EQ(f.TitlePart.text(), QString(100, u'z'));
    EXPECT_EQ(f.StatusIndex, 2);
    // Cutting may leave a blank at the end; the statement trims it again.
    const QueryFilter g = MakeQueryFilter(0, 0, QString(99, u'y') + QStringLiteral(" tail"), -1);
    EXPECT_EQ(g.TitlePart.text(), QString(99, u'y') + u' ');
}

class SqliteOnly : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        PreparePlanDatabase(&why);
    }
    void TearDown() override
    {
        SetDatabaseClock(nullptr);
        ReleasePlanDatabase();
    }
};

TEST_F(SqliteOnly, ReminderRowsEqualThoseOfThePlainCondition)
{
    // 30 s before the year ends, so offsets of 30000 ms and more fall on 1 January 2026 while
    // TheYear stays 2025.
    const DayNumber now = EncodeDateTime({2025, 12, 31}, {23, 59, 30});
    const double ms = 1.0 / 86400e3;
    // Moments around both edges of the minute, down to a millisecond.
    const double offsetsMs[] = {-1000, -1, 0, 1, 30000, 59999, 60000, 60001, 61000};
    int n = 0;
    for (double off : offsetsMs) {
        PlanRecord p;
        p.BeginDate = now + off * ms;
        p.Title = QString::number(off);
        p.TheYear = 2025;
        InsertPlan(p);
        ASSERT_GT(p.ID, 0);
        ++n;
    }
    // Clock readings with fractions of a millisecond make any rounding difference between
    // ForEachDuePlan and the plain statement show up as differing lists.
    for (double clockOffMs : {0.0, 0.5, 59999.5, -0.25}) {
        SetDatabaseClock([=] { return now + clockOffMs * ms; });
        QStringList runner;
        ForEachDuePlan([&](const PlanRecord &r) { runner << r.Title.text(); });
        QStringList plain;
        // The reference list comes from the fixed statement run directly on its own data
        // connection; both lists are sorted since only the set of plans is compared.
        auto conn = OpenDataConnection();
        DataSet ds(*conn);
        ds.setCommandText(QString::fromLatin1(kDuePlansStatement));
        ds.open();
        for (; !ds.eof(); ds.next())
            plain << ds.fieldAsString(QStringLiteral("Title"));
        runner.sort();
        plain.sort();
        EXPECT_EQ(runner, plain) << clockOffMs;
        // At the exact clock the due plans run from now up to but not including one minute later,
        // so -1 ms and 60000 ms fall outside.
        if (clockOffMs == 0.0) {
            EXPECT_EQ(plain, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("30000"),
                                          QStringLiteral("59999")}));
        }
    }
}

// Runs each statement under SQLite's EXPLAIN QUERY PLAN and looks for the index names in the
// joined detail column.
TEST_F(SqliteOnly, StatementsUseTheIndexes)
{
    auto conn = OpenDataConnection();
    const auto plan = [&](const QString &sql) {
        DataSet ds(*conn);
        ds.setCommandText(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        // Placeholders must be bound for the statement to run; 1 and 2 are arbitrary day numbers,
        // as only the plan is read.
        ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), 1);
        ds.setDateTimeParameter(QStringLiteral(":VEndDate"), 2);
        ds.open();
        QString detail;
        for (; !ds.eof(); ds.next())
            detail += ds.fieldAsString(QStringLiteral("detail")) + u';';
        return detail;
    };
    EXPECT_TRUE(plan(DuePlansStatement(SqlDialect::Sqlite)).contains(QStringLiteral("TPlanBegin")));
    EXPECT_TRUE(plan(PlansBeginningBetweenStatement()).contains(QStringLiteral("TPlanBegin")));
    EXPECT_TRUE(plan(QueryPlansStatement(QueryFilter(), SqlDialect::Sqlite)).contains(QStringLiteral("TPlanBegin")));
    const QString month = plan(MonthPlansStatement(2010, 6));
    EXPECT_TRUE(month.contains(QStringLiteral("TPlanMonth"))) << month.toStdString();
    // SQLite shows a TEMP B-TREE when it has to sort, so its absence means the month index already
    // gives the order.
    EXPECT_FALSE(month.contains(QStringLiteral("TEMP B-TREE"))) << month.toStdString();
}

TEST(FirstStart, KilledWhileMakingTheDatabaseLeavesOneThatOpens)
{
    // The first start makes the file empty, then the first connection switches its
    // journal and makes the table. A kill at any moment of that must leave a file the
    // next start accepts. VOSTREL_KILL_ROUNDS sets how many kills.
    bool set = false;
    // With the variable missing or not a number, set stays false and 20 rounds run; a set value
    // below 1 still gives one round.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("VOSTREL_KILL_ROUNDS", &set));
    const int kills = set ? rounds : 20;
    std::mt19937 rng(1899);
    QTemporaryDir dir;
    int killedBeforeAnyPlan = 0;
    for (int round = 0; round < kills; ++round) {
        const QString path = dir.filePath(QStringLiteral("first%1.db").arg(round));
        ASSERT_TRUE(CreateDatabaseFile(path));
        QProcess w;
        // The worker program named by VOSTREL_INSERT_WORKER makes the first connection to the
        // fresh file, so it is the process doing the first start.
        w.start(QStringLiteral(VOSTREL_INSERT_WORKER), {jet(path), QStringLiteral("1000000"), QStringLiteral("0")});
        ASSERT_TRUE(w.waitForStarted(10000));
        QThread::usleep(rng() % 40000);
        ::kill(pid_t(w.processId()), SIGKILL);
        ASSERT_TRUE(w.waitForFinished(10000));
        // Counts rounds in which the worker printed no "id " before it died.
        killedBeforeAnyPlan += !w.readAllStandardOutput().contains("id ");

        // This process then opens the file as the next start would, and must still store a plan in
        // it.
        Conn().close();
        Conn().setConnectionString(jet(path));
        EXPECT_NO_THROW(OpenMainConnection()) << round;
        PlanRecord p;
        p.Title = QStringLiteral("after the kill");
        InsertPlan(p);
        EXPECT_GT(p.ID, 0) << round;
        Conn().close();
    }
    std::printf("first starts killed %d, before any plan was stored %d, all reopened\n", kills,
                killedBeforeAnyPlan);
}

// IsWriteConflict must accept each text marked true and reject each marked false, whatever engine
// wrote it.
TEST(WriteConflicts, OnlyRefusalsBecauseAnotherWriterCameFirstAreTriedAgain)
{
    struct Row {
        const char *text; // as the engines word it
        bool conflict;
    };
    // clang-format off
    const Row rows[] = {
        {"ERROR: could not serialize access due to read/write dependencies among transactions\n"
         "DETAIL: Reason code: Canceled on identification as a pivot, during write.;\n"
         "Error while executing the query", true},                                        // PostgreSQL via ODBC
        {"ERROR: deadlock detected", true},
        {"ERROR: duplicate key value violates unique constraint \"tplan_pkey\"", true},
        {"UNIQUE constraint failed: TPlan.ID Unable to fetch row", true},                 // SQLite
        {"Violation of PRIMARY KEY constraint 'PK_TPlan'. Cannot insert duplicate key", true}, // SQL Server
        {"ORA-08177: can't serialize access for this transaction", true},
        {"Duplicate entry '7' for key 'PRIMARY'", true},                                 // MySQL
        {"server closed the connection unexpectedly", false},                             // the insert may be stored
        {"no such table: TPlan", false},
        {"database is locked", false},                                                    // already waited 2 s
        {"Can't Connect to DataBase Server", false},
    };
    // clang-format on
    for (const Row &r : rows)
        EXPECT_EQ(IsWriteConflict(QString::fromUtf8(r.text)), r.conflict) << r.text;
}
