#pragma once
// Repeating plans in storage. TPlan stays as other programs know it; the rule of a
// repeating plan and the changes of single occurrences live in a table of their
// own, TPlanRepeat, keyed by the plan's ID: one row with OccDay -1 holds the rule,
// one row per changed occurrence (deleted, moved, or given a status) holds the
// change, keyed by the day the rule gives that occurrence. Every row carries the
// span of days it touches (FirstDay..LastDay), so that a range of days reads its
// rows with one indexed statement.

#include "calendar/repeatrule.h"
#include "storage/plans.h"

#include <QString>

#include <functional>
#include <vector>

namespace vostrel {

// One changed occurrence of a repeating plan.
struct OccurrenceChange {
    int OccurrenceDay = 0;    // the day the rule gives it
    bool Deleted = false;     // this one no longer happens
    DayNumber MovedBegin = 0; // 0: not moved; else its new date and time
    int Status = int(PlanStatus::ToDo);
};

bool operator==(const OccurrenceChange &a, const OccurrenceChange &b);

// A repeating plan as read beside its TPlan row.
struct RepeatingPlan {
    PlanRecord Plan;
    RepeatRule Rule;
    std::vector<OccurrenceChange> Changes; // ascending by OccurrenceDay
};

enum class RepeatTableState {
    Ready,              // the table exists (or was just made)
    NeedsAdministrator, // missing and this user may not create it
    Unreachable,        // no connection
};

// The statements that make the table and its index, for the administrator of a
// server whose users may not create tables. Plain SQL that every supported engine
// reads.
QStringList RepeatTableStatements();

// Makes TPlanRepeat when it is missing. On a server whose user may not create
// tables, NeedsAdministrator with the engine's text in *detail.
RepeatTableState EnsureRepeatTable(QString *detail = nullptr);

// Stores the rule of a stored plan (plan.ID > 0), replacing any earlier one; a rule
// of kind None removes the rule and the changes of all occurrences. Makes the table
// first when needed. False when the database could not be reached or the table
// cannot be made; errors of the database reach the caller as AppError.
bool StoreRepeatRule(const PlanRecord &plan, const RepeatRule &rule);

// The rule and changes of one plan. False when there is no rule (or no table, or
// no connection); `out.Plan` is not filled.
bool ReadRepeatRule(int planId, RepeatingPlan &out);

// Stores (replaces) the change of one occurrence of a repeating plan.
bool StoreOccurrenceChange(const PlanRecord &plan, const RepeatRule &rule, const OccurrenceChange &change);

// Removes the rule and all changes of a plan (the plan itself was deleted).
bool DeleteRepeatRows(int planId);

// The repeating plans with an occurrence or a change in firstDay..lastDay (whole
// days), each with its TPlan row, its rule and the changes that touch the range.
// One statement. A database without the table gives none.
using RepeatingPlanVisitor = std::function<void(const RepeatingPlan &)>;
bool ForEachRepeatingPlan(DayNumber firstDay, DayNumber lastDay, const RepeatingPlanVisitor &visit);

// The statement ForEachRepeatingPlan runs (for the tests and the benchmark).
QString RepeatingPlansStatement(int firstDay, int lastDay);

} // namespace vostrel
