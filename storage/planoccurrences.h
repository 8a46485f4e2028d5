#pragma once
// The occurrences of repeating plans as plan records: what the month view, the
// reminders, the task list and the exports show beside the plans of TPlan. The
// plan's own row stands for its first occurrence, so it is not repeated here
// unless a change moved it.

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

} // namespace vostrel
