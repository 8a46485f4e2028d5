// What a month shows, read as the month load reads it and compared with an earlier
// reading: every change another client makes to the month's rows, to a rule that
// reaches into it or to one of its occurrences makes the readings differ, and
// changes that touch only other months do not. On every engine the suite runs on.
#include "tests/storage/plansuite.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/monthcontent.h"
#include "storage/planfetch.h"
#include "storage/planoccurrences.h"
#include "storage/planrepeats.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vostrel;

namespace {

void dropRepeatTable()
{
    auto conn = OpenDataConnection();
    try {
        DataSet drop(*conn);
        drop.setCommandText(QStringLiteral("DROP TABLE TPlanRepeat"));
        drop.execSql();
    } catch (const AppError &) {
        // not there yet
    }
}

// Statements of another program, on a connection of their own.
void otherClient(const QStringList &statements)
{
    auto conn = OpenDataConnection();
    for (const QString &sql : statements) {
        DataSet ds(*conn);
        ds.setCommandText(sql);
        ds.execSql();
    }
}

int day(int y, int m, int d) { return static_cast<int>(EncodeDate(y, m, d)); }

PlanRecord storedPlan(int y, int m, int d, int h, const QString &title)
{
    PlanRecord p;
    p.BeginDate = EncodeDateTime({y, m, d}, {h, 0, 0});
    p.Title = title;
    p.TheYear = y;
    p.TheMonth = m;
    p.TheDay = d;
    p.TheCell = CellOfDay(p.BeginDate);
    p.priority = 1;
    InsertPlan(p);
    EXPECT_GT(p.ID, 0);
    return p;
}

const DayNumber kMarch = EncodeDate(2024, 3, 1);

MonthContent readMarch()
{
    const PlanFetchResult r = ReadMonth(kMarch);
    EXPECT_TRUE(r.reached);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return MonthContent(kMarch, r.rows, r.repeats);
}

class MonthContentStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!PreparePlanDatabase(&why))
            GTEST_SKIP() << why;
        dropRepeatTable();
    }
    void TearDown() override { ReleasePlanDatabase(); }
};

} // namespace

TEST_F(MonthContentStorage, EveryChangeAnotherClientMakesToTheShownMonthIsSeen)
{
    const PlanRecord single = storedPlan(2024, 3, 12, 9, QStringLiteral("single"));
    // This program read March before any repeating plan existed: the table is missing.
    MonthContent shown = readMarch();
    EXPECT_EQ(shown.size(), 1u);

    // Another program adds a daily plan that began in February, its first repeating
    // plan: it makes the table and stores the rule beside the plan.
    const PlanRecord daily = storedPlan(2024, 2, 10, 8, QStringLiteral("daily"));
    QStringList first = RepeatTableStatements();
    first << QStringLiteral("INSERT INTO TPlanRepeat (PlanID,OccDay,RuleKind,EveryN,Weekdays,UntilDay,MaxCount,"
                            "FirstDay,LastDay,Deleted,NewDay,NewMinute,OccStatus) VALUES (%1,-1,%2,1,0,0,0,%3,%4,0,"
                            "-1,-1,0)")
                 .arg(daily.ID)
                 .arg(int(RepeatKind::Daily))
                 .arg(day(2024, 2, 10))
                 .arg(LastOccurrenceDay({RepeatKind::Daily, 1, 0, 0, 0}, daily.BeginDate));
    otherClient(first);
    MonthContent now = readMarch();
    EXPECT_NE(now, shown) << "a daily plan begun last month was not seen";
    EXPECT_EQ(now.size(), 1u + 31u);
    shown = now;

    const RepeatRule rule{RepeatKind::Daily, 1, 0, 0, 0};
    const PlanRecord weekly = storedPlan(2024, 1, 2, 18, QStringLiteral("ended in January"));
    struct Step {
        const char *what;
        std::function<void()> change;
        bool seen;
    };
    const Step steps[] = {
        {"nothing changed", [] {}, false},
        {"an occurrence deleted",
         [&] { StoreOccurrenceChange(daily, rule, {day(2024, 3, 15), true, 0, 0}); }, true},
        {"an occurrence moved to another day of the month",
         [&] { StoreOccurrenceChange(daily, rule, {day(2024, 3, 16), false, EncodeDateTime({2024, 3, 20}, {10, 30, 0}), 0}); },
         true},
        {"an occurrence moved to another time of its day",
         [&] { StoreOccurrenceChange(daily, rule, {day(2024, 3, 17), false, EncodeDateTime({2024, 3, 17}, {21, 0, 0}), 0}); },
         true},
        {"an occurrence moved out of the month",
         [&] { StoreOccurrenceChange(daily, rule, {day(2024, 3, 18), false, EncodeDateTime({2024, 4, 2}, {8, 0, 0}), 0}); },
         true},
        {"an occurrence of another month moved into it",
         [&] { StoreOccurrenceChange(daily, rule, {day(2024, 4, 5), false, EncodeDateTime({2024, 3, 25}, {7, 0, 0}), 0}); },
         true},
        {"an occurrence done", [&] { StoreOccurrenceChange(daily, rule, {day(2024, 3, 19), false, 0, 2}); }, true},
        {"the plan's text, on every occurrence",
         [&] {
             PlanRecord p = daily;
             p.Title = QStringLiteral("daily, renamed");
             UpdatePlan(p);
         },
         true},
        {"the rule: every other day", [&] { StoreRepeatRule(daily, {RepeatKind::Daily, 2, 0, 0, 0}); }, true},
        {"a single plan of the month made repeating, ending within it",
         [&] { StoreRepeatRule(single, {RepeatKind::Daily, 1, 0, 0, 2}); }, true},
        {"an occurrence of another month deleted",
         [&] { StoreOccurrenceChange(daily, rule, {day(2024, 4, 10), true, 0, 0}); }, false},
        {"a rule that ends before the month", [&] { StoreRepeatRule(weekly, {RepeatKind::Weekly, 1, 0, 0, 3}); },
         false},
        {"the whole repeating plan deleted",
         [&] {
             DeletePlan(daily);
             DeleteRepeatRows(daily.ID);
         },
         true},
    };
    for (const Step &step : steps) {
        step.change();
        now = readMarch();
        EXPECT_EQ(now != shown, step.seen) << step.what;
        shown = now;
    }
}

TEST_F(MonthContentStorage, OwnChangesAppliedToTheReadingMatchTheDatabase)
{
    // What the comparison holds after this program's own change, without a new load,
    // is what the next reading gives: an own change never looks like another's.
    const PlanRecord daily = storedPlan(2024, 2, 10, 8, QStringLiteral("daily"));
    const RepeatRule rule{RepeatKind::Daily, 1, 0, 0, 0};
    ASSERT_TRUE(StoreRepeatRule(daily, rule));
    PlanRecord single = storedPlan(2024, 3, 12, 9, QStringLiteral("single"));
    MonthContent shown = readMarch();

    PlanRecord renamed = daily;
    renamed.Title = QStringLiteral("daily, renamed");
    renamed.priority = 3;
    ASSERT_TRUE(UpdatePlan(renamed));
    shown.planStored(renamed);
    EXPECT_EQ(shown, readMarch()) << "text and priority of a plan that began last month";

    single.Status = 2;
    ASSERT_TRUE(UpdatePlan(single));
    shown.planStored(single);
    EXPECT_EQ(shown, readMarch()) << "status of a single plan";

    const PlanRecord added = storedPlan(2024, 3, 30, 9, QStringLiteral("added"));
    shown.planStored(added);
    EXPECT_EQ(shown, readMarch()) << "a plan added";

    ASSERT_TRUE(StoreOccurrenceChange(daily, rule, {day(2024, 3, 3), true, 0, 0}));
    ASSERT_TRUE(StoreOccurrenceChange(daily, rule, {day(2024, 3, 4), false, EncodeDateTime({2024, 3, 9}, {6, 0, 0}), 1}));
    const MonthContent stored = readMarch();
    EXPECT_NE(shown, stored);
    shown.takePlan(stored, daily.ID);
    EXPECT_EQ(shown, stored) << "occurrence changes taken from a reading";

    ASSERT_TRUE(DeletePlan(daily));
    ASSERT_TRUE(DeleteRepeatRows(daily.ID));
    shown.planDeleted(daily.ID);
    EXPECT_EQ(shown, readMarch()) << "a repeating plan deleted with all its occurrences";
    EXPECT_EQ(shown.size(), 2u);
}
