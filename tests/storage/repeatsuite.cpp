// Repeating plans beside TPlan on a real table: the rule table made on first use,
// rules and changes of single occurrences stored and read back, and the range
// statement, on every engine the suite runs on.
#include "tests/storage/plansuite.h"

#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/planoccurrences.h"
#include "storage/planqueries.h"
#include "storage/planrepeats.h"
#include "tests/storage/tablerows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace vostrel;

namespace {

// The rule table is made by the first stored rule, so it is dropped before each test. The AppError
// thrown when it does not exist yet is swallowed.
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

// Inserts a plan at whole minutes, with its cell taken from CellOfDay, and returns it with the ID
// assigned.
PlanRecord storedPlan(int y, int m, int d, int h, int mi, const QString &title, int status = 0)
{
    PlanRecord p;
    p.BeginDate = EncodeDateTime({y, m, d}, {h, mi, 0});
    p.Title = title;
    p.TheYear = y;
    p.TheMonth = m;
    p.TheDay = d;
    p.TheCell = CellOfDay(p.BeginDate);
    p.Status = status;
    InsertPlan(p);
    EXPECT_GT(p.ID, 0);
    return p;
}

std::vector<RepeatingPlan> repeatingIn(DayNumber first, DayNumber last)
{
    std::vector<RepeatingPlan> out;
    EXPECT_TRUE(ForEachRepeatingPlan(first, last, [&](const RepeatingPlan &p) { out.push_back(p); }));
    return out;
}

// The table name is pasted into the statement text, so this is called only with fixed names.
int rowCount(const QString &table)
{
    auto conn = OpenDataConnection();
    DataSet ds(*conn);
    ds.setCommandText(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
    ds.open();
    return ds.fieldAsInteger(QStringLiteral("N"));
}

// There is no clock reset here: due occurrences take their "now" as an argument.
class RepeatStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!PreparePlanDatabase(&why))
            GTEST_SKIP() << why;
        dropRepeatTable();
    }
    void TearDown() override
    {
        ReleasePlanDatabase();
    }
};

} // namespace

// Before the table exists, reads report no repeating plans rather than an error.
TEST_F(RepeatStorage, TableIsMadeByTheFirstRuleAndTPlanStaysAsItWas)
{
    const PlanRecord plan = storedPlan(2020, 5, 23, 8, 30, QStringLiteral("Grandmother"));
    // Without the table a database simply has no repeating plans.
    EXPECT_TRUE(repeatingIn(EncodeDate(2020, 1, 1), EncodeDate(2030, 1, 1)).empty());
    RepeatingPlan none;
    EXPECT_FALSE(ReadRepeatRule(plan.ID, none));

    const RepeatRule rule{RepeatKind::YearlyLunar, 1, 0, 0, 0};
    // The first stored rule creates TPlanRepeat and adds one row; TPlan is not altered.
    ASSERT_TRUE(StoreRepeatRule(plan, rule));
    EXPECT_EQ(rowCount(QStringLiteral("TPlanRepeat")), 1);
    // TPlan holds the plan exactly as a single plan.
    const auto rows = TableRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, plan.ID);
    EXPECT_DOUBLE_EQ(rows[0].BeginDate, plan.BeginDate);

    RepeatingPlan read;
    ASSERT_TRUE(ReadRepeatRule(plan.ID, read));
    EXPECT_EQ(read.Rule, rule);
    EXPECT_EQ(read.Plan.Title.text(), QStringLiteral("Grandmother"));
    EXPECT_TRUE(read.Changes.empty());

    // Replacing the rule keeps one rule row; kind None removes it.
    const RepeatRule weekly{RepeatKind::Weekly, 2, 0b0100010, EncodeDate(2020, 12, 31), 0};
    // Storing another rule for the same plan replaces the row instead of adding one.
    ASSERT_TRUE(StoreRepeatRule(plan, weekly));
    ASSERT_TRUE(ReadRepeatRule(plan.ID, read));
    EXPECT_EQ(read.Rule, weekly);
    EXPECT_EQ(rowCount(QStringLiteral("TPlanRepeat")), 1);
    // A default RepeatRule has kind None, and storing it deletes the plan's rule row.
    ASSERT_TRUE(StoreRepeatRule(plan, RepeatRule{}));
    EXPECT_FALSE(ReadRepeatRule(plan.ID, read));
    EXPECT_EQ(rowCount(QStringLiteral("TPlanRepeat")), 0);
}

// A range read returns each rule that reaches the range, with that plan's occurrence changes. A
// rule that ended or has not begun is left out.
TEST_F(RepeatStorage, RangeStatementGivesRulesThatReachTheRangeWithTheirChanges)
{
    // A lunar birthday, a weekly plan that ended, and a yearly plan that begins later.
    const PlanRecord birthday = storedPlan(2020, 5, 23, 9, 0, QStringLiteral("Birthday"), 2);
    const PlanRecord ended = storedPlan(2021, 3, 1, 18, 0, QStringLiteral("Class"));
    const PlanRecord later = storedPlan(2026, 1, 10, 7, 0, QStringLiteral("Later"));
    ASSERT_TRUE(StoreRepeatRule(birthday, {RepeatKind::YearlyLunar, 1, 0, 0, 0}));
    ASSERT_TRUE(StoreRepeatRule(ended, {RepeatKind::Weekly, 1, 0, 0, 4}));
    ASSERT_TRUE(StoreRepeatRule(later, {RepeatKind::YearlySolar, 1, 0, 0, 0}));

    // 2022's lunar 4-1 is 2022-05-01; mark it done and move 2023's (2023-05-19).
    const int day2022 = static_cast<int>(EncodeDate(2022, 5, 1));
    const int day2023 = static_cast<int>(EncodeDate(2023, 5, 19));
    ASSERT_TRUE(StoreOccurrenceChange(birthday, {RepeatKind::YearlyLunar}, {day2022, false, 0, 2}));
    const DayNumber movedTo = EncodeDateTime({2023, 6, 3}, {19, 45, 0});
    ASSERT_TRUE(StoreOccurrenceChange(birthday, {RepeatKind::YearlyLunar}, {day2023, false, movedTo, 1}));

    // May 2022: the birthday only (the weekly one ended after four, the yearly one
    // has not begun), with its change.
    auto may2022 = repeatingIn(EncodeDate(2022, 5, 1), EncodeDate(2022, 5, 31));
    ASSERT_EQ(may2022.size(), 1u);
    EXPECT_EQ(may2022[0].Plan.ID, birthday.ID);
    EXPECT_EQ(may2022[0].Plan.Status, 2);
    ASSERT_EQ(may2022[0].Changes.size(), 1u);
    EXPECT_EQ(may2022[0].Changes[0], (OccurrenceChange{day2022, false, 0, 2}));
    const auto occ2022 = ExpandRepeatingPlan(may2022[0], EncodeDate(2022, 5, 1), EncodeDate(2022, 5, 31));
    ASSERT_EQ(occ2022.size(), 1u);
    // The occurrence keeps the plan's 09:00 time of day (9/24 of a day) and takes status 2 from
    // its change.
    EXPECT_DOUBLE_EQ(occ2022[0].Record.BeginDate, day2022 + 9.0 / 24);
    EXPECT_EQ(occ2022[0].Record.Status, 2);
    EXPECT_EQ(occ2022[0].Record.TheCell, CellOfDay(day2022));

    // June 2023 reads the change moved into it, and the moved time of day.
    auto june2023 = repeatingIn(EncodeDate(2023, 6, 1), EncodeDate(2023, 6, 30));
    ASSERT_EQ(june2023.size(), 1u);
    const auto moved = ExpandRepeatingPlan(june2023[0], EncodeDate(2023, 6, 1), EncodeDate(2023, 6, 30));
    ASSERT_EQ(moved.size(), 1u);
    // The moved time is stored as a day and a minute (NewDay, NewMinute), so it is compared within
    // about 0.09 s.
    EXPECT_NEAR(moved[0].Record.BeginDate, movedTo, 1e-6);
    EXPECT_EQ(moved[0].Record.Status, 1);
    EXPECT_EQ(moved[0].OccurrenceDay, day2023);
    // ... and May 2023 no longer has it.
    auto may2023 = repeatingIn(EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31));
    ASSERT_EQ(may2023.size(), 1u);
    // May 2023 still returns the rule, but its expansion is empty because that occurrence moved
    // away.
    EXPECT_TRUE(ExpandRepeatingPlan(may2023[0], EncodeDate(2023, 5, 1), EncodeDate(2023, 5, 31)).empty());

    // 2026: all that reach it.
    std::map<int, bool> seen;
    for (const RepeatingPlan &p : repeatingIn(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)))
        seen[p.Plan.ID] = true;
    EXPECT_TRUE(seen[birthday.ID]);
    EXPECT_TRUE(seen[later.ID]);
    EXPECT_FALSE(seen[ended.ID]);

    // Deleting the plan's rows leaves no change behind.
    ASSERT_TRUE(DeleteRepeatRows(birthday.ID));
    RepeatingPlan read;
    EXPECT_FALSE(ReadRepeatRule(birthday.ID, read));
    EXPECT_EQ(rowCount(QStringLiteral("TPlanRepeat")), 2);
}

// A monthly rule from the 31st falls on the last day of shorter months (Feb 29, Mar 31). Deleting
// the first occurrence makes OwnRowReplaced true, so the plan's own TPlan row is hidden. With
// February deleted too, only Mar 31 remains in Feb–Mar.
TEST_F(RepeatStorage, DeletedFirstOccurrenceHidesThePlansOwnRow)
{
    const PlanRecord plan = storedPlan(2024, 1, 31, 9, 0, QStringLiteral("Rent"));
    const RepeatRule monthly{RepeatKind::Monthly, 1, 0, 0, 0};
    ASSERT_TRUE(StoreRepeatRule(plan, monthly));
    ASSERT_TRUE(StoreOccurrenceChange(plan, monthly, {static_cast<int>(EncodeDate(2024, 1, 31)), true, 0, 0}));
    ASSERT_TRUE(StoreOccurrenceChange(plan, monthly, {static_cast<int>(EncodeDate(2024, 2, 29)), true, 0, 0}));
    auto jan = repeatingIn(EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31));
    ASSERT_EQ(jan.size(), 1u);
    EXPECT_TRUE(OwnRowReplaced(jan[0]));
    auto febMar = repeatingIn(EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 31));
    ASSERT_EQ(febMar.size(), 1u);
    const auto occ = ExpandRepeatingPlan(febMar[0], EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 31));
    ASSERT_EQ(occ.size(), 1u);
    EXPECT_DOUBLE_EQ(occ[0].Record.BeginDate, EncodeDate(2024, 3, 31) + 9.0 / 24);
}

// An occurrence is due when it begins in [now, now + 60 s), the same window as single plans: at -
// 59 s includes the 14:30 one, at - 60 s and at + 1 s do not.
TEST_F(RepeatStorage, DueOccurrencesAreThoseOfTheComingMinute)
{
    // A lunar birthday at 14:30 of lunar 8-15 2024 (2024-09-17); next 2025-10-06.
    const PlanRecord plan = storedPlan(2024, 9, 17, 14, 30, QStringLiteral("Mid-autumn call"));
    const RepeatRule lunar{RepeatKind::YearlyLunar, 1, 0, 0, 0};
    ASSERT_TRUE(StoreRepeatRule(plan, lunar));
    const PlanRecord other = storedPlan(2025, 10, 1, 14, 30, QStringLiteral("Daily"));
    // A daily rule from Oct 1 at 14:30 is due at the same minute every day, so the next day keeps
    // only it.
    ASSERT_TRUE(StoreRepeatRule(other, {RepeatKind::Daily, 1, 0, 0, 0}));
    const double second = 1.0 / 86400;
    const DayNumber at = EncodeDateTime({2025, 10, 6}, {14, 30, 0});
    struct Row {
        DayNumber now;
        std::vector<QString> expected;
    };
    const Row rows[] = {
        {at - 60 * second, {}},                  // exactly a minute before: not yet
        {at - 59 * second, {"Daily", "Mid-autumn call"}},
        {at, {"Daily", "Mid-autumn call"}},      // the moment itself
        {at + second, {}},                       // a second late: gone
        {at + 1, {"Daily"}},                     // the next day: the daily one only
    };
    for (const Row &row : rows) {
        std::vector<QString> due;
        EXPECT_TRUE(ForEachDueOccurrence(row.now, [&](const PlanRecord &r) { due.push_back(r.Title.text()); }));
        std::sort(due.begin(), due.end());
        EXPECT_EQ(due, row.expected) << DateTimeToStr(row.now).toStdString();
    }
    // A deleted occurrence is not announced.
    ASSERT_TRUE(StoreOccurrenceChange(plan, lunar, {static_cast<int>(EncodeDate(2025, 10, 6)), true, 0, 0}));
    std::vector<QString> due;
    ForEachDueOccurrence(at, [&](const PlanRecord &r) { due.push_back(r.Title.text()); });
    EXPECT_EQ(due, (std::vector<QString>{QStringLiteral("Daily")}));
}

// Single plans and occurrences come in one list ordered by begin. The Jan 31 Rent is the plan's
// own TPlan row; later months come from the rule.
TEST_F(RepeatStorage, QueryListsOccurrencesInItsRangeWithThePlans)
{
    const PlanRecord rent = storedPlan(2024, 1, 31, 9, 0, QStringLiteral("Rent"));
    const RepeatRule monthly{RepeatKind::Monthly, 1, 0, 0, 0};
    ASSERT_TRUE(StoreRepeatRule(rent, monthly));
    ASSERT_TRUE(StoreOccurrenceChange(rent, monthly, {static_cast<int>(EncodeDate(2024, 3, 31)), false, 0, 2}));
    storedPlan(2024, 3, 1, 8, 0, QStringLiteral("rent review"));
    storedPlan(2024, 3, 5, 8, 0, QStringLiteral("Other"));
    // The range runs from the 1st of fromMonth to the last day of toMonth.
    auto query = [](int fromMonth, int toMonth, const QString &piece, int status) {
        std::vector<QString> out;
        const QueryFilter f = MakeQueryFilter(EncodeDate(2024, fromMonth, 1),
                                              EncodeDate(2024, toMonth, DaysInMonth(2024, toMonth)), piece, status);
        EXPECT_TRUE(ForEachQueriedPlanOrOccurrence(
            f, [&](const PlanRecord &r) { out.push_back(DateToStr(r.BeginDate) + u' ' + r.Title.text()); }));
        return out;
    };
    // Ordered by begin; the plan's own row comes from TPlan, the others from the rule.
    EXPECT_EQ(query(1, 3, QString(), -1),
              (std::vector<QString>{"2024-01-31 Rent", "2024-02-29 Rent", "2024-03-01 rent review",
                                    "2024-03-05 Other", "2024-03-31 Rent"}));
    // "RENT" matches without regard to case, so "rent review" appears alongside the occurrences.
    EXPECT_EQ(query(2, 4, QStringLiteral("RENT"), -1),
              (std::vector<QString>{"2024-02-29 Rent", "2024-03-01 rent review", "2024-03-31 Rent",
                                    "2024-04-30 Rent"}));
    // The status of an occurrence is its own.
    EXPECT_EQ(query(2, 4, QString(), 2), (std::vector<QString>{"2024-03-31 Rent"}));
}

TEST(RepeatStatementText, IsOneRangeStatementOverTheIndexedSpan)
{
    // A single join reads rules and their changes. The overlap test LastDay>=first AND
    // FirstDay<=last picks every span that touches the range, and ordering by PlanID, OccDay keeps
    // each plan's rows together.
    EXPECT_EQ(RepeatingPlansStatement(45000, 45030),
              QStringLiteral("SELECT r.PlanID, r.OccDay, r.RuleKind, r.EveryN, r.Weekdays, r.UntilDay, "
                             "r.MaxCount, r.Deleted, r.NewDay, r.NewMinute, r.OccStatus, p.* "
                             "FROM TPlanRepeat r INNER JOIN TPlan p ON p.ID=r.PlanID "
                             "WHERE r.LastDay>=45000 AND r.FirstDay<=45030 ORDER BY r.PlanID, r.OccDay"));
    const QStringList create = RepeatTableStatements();
    ASSERT_EQ(create.size(), 2);
    EXPECT_TRUE(create[0].startsWith(QStringLiteral("CREATE TABLE TPlanRepeat")));
    // The second statement indexes (LastDay, FirstDay), the columns of the range test.
    EXPECT_TRUE(create[1].contains(QStringLiteral("(LastDay, FirstDay)")));
}
