#pragma once
// The occurrences of repeating plans as plan records: what the month view, the
// reminders, the task list and the exports show beside the plans of TPlan. The
// plan's own row stands for its first occurrence, so it is not repeated here
// unless a change moved it.

#include "storage/planqueries.h"
#include "storage/planrepeats.h"

#include <vector>

namespace vostrel {

struct PlanOccurrence {
    PlanRecord Record;     // the plan as of this occurrence: its begin, cell and status
    int OccurrenceDay = 0; // the day the rule gives it: the key of its change
    int Index = 0;         // 0: the plan's own begin
};

// TheCell of a day: the weekday of its month's first day (Sunday 1) plus the day - 1.
int CellOfDay(DayNumber day);

// The occurrences of a repeating plan whose begins lie in firstDay..lastDay (whole
// days), ascending by begin: rule dates after the plan's own, without the deleted
// and moved ones, and moved ones on their new date and time. Each record carries
// the plan's ID, title and priority, its own begin, date fields and cell, and the
// status of its change (to do without one). EntryMark is 0.
std::vector<PlanOccurrence> ExpandRepeatingPlan(const RepeatingPlan &plan, DayNumber firstDay,
                                                DayNumber lastDay);

// Whether the plan's own row no longer stands for an occurrence on its date (that
// first occurrence was deleted or moved); its row is then not shown.
bool OwnRowReplaced(const RepeatingPlan &plan);

// The occurrences that begin at or after the moment `now` and less than one minute
// after it: what the reminder check announces beside the plans of TPlan. False when
// the database cannot be reached.
bool ForEachDueOccurrence(DayNumber now, const PlanVisitor &visit);
// The occurrences that begin at or after `from` and before `to`.
bool ForEachOccurrenceBeginningBetween(DayNumber from, DayNumber to, const PlanVisitor &visit);

// What the month view places of the repeating plans that reach the days.
struct MonthRepeats {
    std::vector<PlanOccurrence> occurrences; // rule dates after the plans' own
    std::vector<PlanOccurrence> ownRows;     // the repeating plans' own rows in the days
    std::vector<PlanRecord> replacedRows;    // own rows whose first occurrence was deleted or moved
};
// Read in one statement. *reached (when given) is false when the database could not
// be reached: nothing was read, which is not the same as no repeating plans.
MonthRepeats ReadMonthRepeats(DayNumber firstDay, DayNumber lastDay, bool *reached = nullptr);

// The query's plans and the occurrences in its range that match its text piece
// (without regard to case) and status, together ordered by begin and status.
// False, having visited nothing, when the database cannot be reached.
bool ForEachQueriedPlanOrOccurrence(const QueryFilter &filter, const PlanVisitor &visit);

} // namespace vostrel
