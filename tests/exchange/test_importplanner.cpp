// The import's decisions: which plans of a file are new, which update a stored plan,
// which change nothing; decided without a database.
#include "exchange/importplanner.h"
#include "exchange/planuid.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

const QString kTag = QStringLiteral("aaaaaaaaaaaa");

PlanRecord Stored(int id, DayNumber begin, const char *title, int status = 0, int priority = -1)
{
    PlanRecord p;
    p.ID = id;
    p.BeginDate = begin;
    p.Title = title;
    p.Status = status;
    p.priority = priority;
    FillDerivedColumns(p);
    return p;
}

IncomingPlan In(const QString &uid, DayNumber begin, const char *title, int status = 0, int priority = -1)
{
    IncomingPlan in;
    in.uid = uid;
    in.plan = Stored(-1, begin, title, status, priority);
    return in;
}

const DayNumber kNine = EncodeDateTime({2024, 3, 5}, {9, 0, 0});
const DayNumber kTen = EncodeDateTime({2024, 3, 5}, {10, 0, 0});

} // namespace

TEST(ImportPlanner, OwnUidsUpdateTheirPlan)
{
    const PlanRecord row = Stored(7, kNine, "old text", 0, 1);
    const QString uid = PlanUid(row, kTag);
    IncomingItems file;
    // The file says done and urgent, with a new text, and a begin moved elsewhere:
    // the stored begin stays.
    file.plans.push_back(In(uid, kTen, "new text", 2, 3));
    const ImportPlan plan = PlanImport(file, {row}, kTag);
    ASSERT_EQ(plan.updatedCount(), 1);
    EXPECT_EQ(plan.newCount(), 0);
    const PlanRecord &u = plan.updates[0];
    EXPECT_EQ(u.ID, 7);
    EXPECT_EQ(u.BeginDate, kNine);
    EXPECT_EQ(u.Title.text(), QStringLiteral("new text"));
    EXPECT_EQ(u.Status, 2);
    EXPECT_EQ(u.priority, 3);

    // The same again changes nothing.
    IncomingItems same;
    same.plans.push_back(In(uid, kNine, "old text", 0, 1));
    const ImportPlan again = PlanImport(same, {row}, kTag);
    EXPECT_EQ(again.newCount() + again.updatedCount(), 0);
    ASSERT_EQ(again.skippedCount(), 1);
    EXPECT_EQ(again.skipped[0].reason, SkipReason::Unchanged);
}

TEST(ImportPlanner, MatchingRules)
{
    const PlanRecord row = Stored(7, kNine, "text");
    const QString ownUid = PlanUid(row, kTag);
    // Plan 7 deleted and its number given to another plan: the old UID's begin no
    // longer matches, so the file's plan is new.
    const PlanRecord reused = Stored(7, kTen, "someone else");
    struct Row {
        const char *what;
        std::vector<PlanRecord> stored;
        IncomingPlan in;
        int newCount, updated, skipped;
    };
    const Row rows[] = {
        {"empty calendar", {}, In(ownUid, kNine, "text"), 1, 0, 0},
        {"own UID, number reused", {reused}, In(ownUid, kNine, "text"), 1, 0, 0},
        {"own UID of another database, same plan by time and text", {row},
         In(PlanUid(row, QStringLiteral("bbbbbbbbbbbb")), kNine, "text"), 0, 0, 1},
        {"foreign UID, same time and text", {row}, In(QStringLiteral("x@example.com"), kNine, "text"), 0, 0, 1},
        {"foreign UID, same time and text, now done", {row}, In(QStringLiteral("x@example.com"), kNine, "text", 2), 0, 1, 0},
        {"foreign UID, same time, other text", {row}, In(QStringLiteral("x@example.com"), kNine, "other"), 1, 0, 0},
        {"foreign UID, same text, other time", {row}, In(QStringLiteral("x@example.com"), kTen, "text"), 1, 0, 0},
    };
    for (const Row &r : rows) {
        IncomingItems file;
        file.plans.push_back(r.in);
        const ImportPlan plan = PlanImport(file, r.stored, kTag);
        EXPECT_EQ(plan.newCount(), r.newCount) << r.what;
        EXPECT_EQ(plan.updatedCount(), r.updated) << r.what;
        EXPECT_EQ(plan.skippedCount(), r.skipped) << r.what;
    }
}

TEST(ImportPlanner, AStoredPlanIsMetOnce)
{
    const PlanRecord row = Stored(3, kNine, "text");
    IncomingItems file;
    file.skipped.push_back({QStringLiteral("journal"), -1, SkipReason::NotAPlan, {}});
    file.plans.push_back(In(PlanUid(row, kTag), kNine, "text", 1));
    file.plans.push_back(In(PlanUid(row, kTag), kNine, "text", 2));
    // Two identical plans of another calendar meet the one stored plan and one new.
    file.plans.push_back(In(QStringLiteral("a@x"), kTen, "twin"));
    file.plans.push_back(In(QStringLiteral("b@x"), kTen, "twin"));
    const ImportPlan plan = PlanImport(file, {row, Stored(4, kTen, "twin")}, kTag);
    EXPECT_EQ(plan.updatedCount(), 1);
    EXPECT_EQ(plan.newCount(), 1);
    ASSERT_EQ(plan.skippedCount(), 3);
    // The file's own skipped items come first.
    EXPECT_EQ(plan.skipped[0].reason, SkipReason::NotAPlan);
    EXPECT_EQ(plan.skipped[1].reason, SkipReason::DuplicateInFile);
    EXPECT_EQ(plan.skipped[2].reason, SkipReason::Unchanged);

    // Read twice, a file changes nothing the second time.
    std::vector<PlanRecord> stored = {row, Stored(4, kTen, "twin")};
    for (PlanRecord p : plan.inserts) {
        p.ID = 5;
        stored.push_back(p);
    }
    for (const PlanRecord &u : plan.updates)
        stored[0] = u;
    const ImportPlan second = PlanImport(file, stored, kTag);
    EXPECT_EQ(second.newCount() + second.updatedCount(), 0);
}

TEST(ImportPlanner, SameDecisionsCompareWhatWouldBeStored)
{
    IncomingItems file;
    file.plans.push_back(In(QStringLiteral("a@x"), kNine, "a"));
    const ImportPlan before = PlanImport(file, {}, kTag);
    EXPECT_TRUE(SameDecisions(before, PlanImport(file, {}, kTag)));
    // A plan stored in between with the same time and text turns "new" into "unchanged".
    EXPECT_FALSE(SameDecisions(before, PlanImport(file, {Stored(1, kNine, "a")}, kTag)));
    DayNumber first = 0, last = 0;
    EXPECT_TRUE(IncomingSpan(file, first, last));
    EXPECT_EQ(first, kNine);
    EXPECT_EQ(last, kNine);
    EXPECT_FALSE(IncomingSpan(IncomingItems(), first, last));
}
