#include "storage/planoccurrences.h"

#include <algorithm>
#include <cmath>

namespace vostrel {

namespace {

int wholeDay(DayNumber value)
{
    return static_cast<int>(std::floor(value));
}

const OccurrenceChange *changeOf(const RepeatingPlan &plan, int day)
{
    const auto it = std::lower_bound(plan.Changes.begin(), plan.Changes.end(), day,
                                     [](const OccurrenceChange &c, int d) { return c.OccurrenceDay < d; });
    return it != plan.Changes.end() && it->OccurrenceDay == day ? &*it : nullptr;
}

PlanOccurrence occurrence(const RepeatingPlan &plan, DayNumber begin, int occurrenceDay, int index, int status)
{
    PlanOccurrence o;
    o.Record = plan.Plan;
    o.Record.BeginDate = begin;
    const CivilDate d = DecodeDate(begin);
    o.Record.TheYear = d.year;
    o.Record.TheMonth = d.month;
    o.Record.TheDay = d.day;
    o.Record.TheCell = CellOfDay(begin);
    o.Record.Status = status;
    o.Record.EntryMark = int(EntryMarkCode::NewEntry);
    o.OccurrenceDay = occurrenceDay;
    o.Index = index;
    return o;
}

} // namespace

int CellOfDay(DayNumber day)
{
    const CivilDate d = DecodeDate(day);
    return DayOfWeek(EncodeDate(d.year, d.month, 1)) + d.day - 1;
}

bool OwnRowReplaced(const RepeatingPlan &plan)
{
    const OccurrenceChange *c = changeOf(plan, wholeDay(plan.Plan.BeginDate));
    return c && (c->Deleted || c->MovedBegin > 0);
}

std::vector<PlanOccurrence> ExpandRepeatingPlan(const RepeatingPlan &plan, DayNumber firstDay,
                                                DayNumber lastDay)
{
    std::vector<PlanOccurrence> out;
    const int first = wholeDay(firstDay), last = wholeDay(lastDay);
    const int beginDay = wholeDay(plan.Plan.BeginDate);
    for (const Occurrence &o : Occurrences(plan.Rule, plan.Plan.BeginDate, first, last)) {
        if (o.Index == 0)
            continue; // the plan's own row
        const int day = wholeDay(o.Begin);
        const OccurrenceChange *c = changeOf(plan, day);
        if (c && (c->Deleted || c->MovedBegin > 0))
            continue;
        out.push_back(occurrence(plan, o.Begin, day, o.Index, c ? c->Status : int(PlanStatus::ToDo)));
    }
    // Moved ones show on their new date, wherever the rule had them.
    for (const OccurrenceChange &c : plan.Changes) {
        if (c.Deleted || c.MovedBegin <= 0)
            continue;
        const int to = wholeDay(c.MovedBegin);
        if (to < first || to > last)
            continue;
        int index = 0;
        int status = c.Status;
        if (c.OccurrenceDay == beginDay) {
            status = plan.Plan.Status;
        } else {
            const auto at = Occurrences(plan.Rule, plan.Plan.BeginDate, c.OccurrenceDay, c.OccurrenceDay);
            if (at.empty())
                continue; // the rule no longer gives that day
            index = at.front().Index;
        }
        out.push_back(occurrence(plan, c.MovedBegin, c.OccurrenceDay, index, status));
    }
    std::stable_sort(out.begin(), out.end(), [](const PlanOccurrence &a, const PlanOccurrence &b) {
        return a.Record.BeginDate < b.Record.BeginDate;
    });
    return out;
}

} // namespace vostrel
