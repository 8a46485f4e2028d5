#pragma once
// The statements that read plans: a month's plans, the plans due within the coming
// minute, and the query over a range of days. Each runs on a connection of its own
// and hands every row, in the statement's order, to a visitor. Each returns false,
// having done nothing, when the database cannot be reached; errors of the database
// reach the caller as AppError after the rows read so far were handed on.

#include "storage/boundedtext.h"
#include "storage/plans.h"

#include <functional>

namespace vostrel {

using PlanVisitor = std::function<void(const PlanRecord &)>;

// Plans whose TheYear and TheMonth are those of `date`, ordered by year, month,
// day and descending status. EntryMark is 0 in every record.
bool ForEachMonthPlan(DayNumber date, const PlanVisitor &visit);

// Plans that begin at or after the current moment (DatabaseNow()) and less than
// one minute after it, of every status, in no particular order.
bool ForEachDuePlan(const PlanVisitor &visit);

// Plans whose BeginDate lies at or after `from` and before `to`, in no particular
// order: the reminder check once it remembers where the last one stopped. False when
// the database cannot be reached; errors of the database reach the caller.
bool ForEachPlanBeginningBetween(DayNumber from, DayNumber to, const PlanVisitor &visit);

inline constexpr int kTitlePartMaxBytes = 100;

struct QueryFilter {
    DayNumber AfterTime = 0;  // exclusive: the day before the first day, 23:59:59
    DayNumber BeforeTime = 0; // exclusive: the day after the last day, 00:00:00
    BoundedText<kTitlePartMaxBytes> TitlePart; // empty: no text condition
    int StatusIndex = -1;                       // -1: no status condition
};

// The filter for the days firstDay..lastDay (times of day ignored), a piece of
// text (blanks and control characters trimmed, then cut to 100 bytes) and a
// status code or -1.
QueryFilter MakeQueryFilter(DayNumber firstDay, DayNumber lastDay, const QString &text,
                            int statusIndex);

// Plans in the filter's range whose title contains the piece (without regard to
// the case of letters) and whose status matches, ordered by BeginDate and Status.
bool ForEachQueriedPlan(const QueryFilter &filter, const PlanVisitor &visit);

} // namespace vostrel
