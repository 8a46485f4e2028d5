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

bool ForEachOccurrenceBeginningBetween(DayNumber from, DayNumber to, const PlanVisitor &visit)
{
    std::vector<PlanRecord> due;
    const bool reached = ForEachRepeatingPlan(from, to, [&](const RepeatingPlan &plan) {
        for (const PlanOccurrence &o : ExpandRepeatingPlan(plan, from, to)) {
            if (o.Record.BeginDate >= from && o.Record.BeginDate < to)
                due.push_back(o.Record);
        }
    });
    for (const PlanRecord &r : due)
        visit(r);
    return reached;
}

bool ForEachDueOccurrence(DayNumber now, const PlanVisitor &visit)
{
    return ForEachOccurrenceBeginningBetween(now, now + 1.0 / (24 * 60), visit);
}

MonthRepeats ReadMonthRepeats(DayNumber firstDay, DayNumber lastDay, bool *reached)
{
    MonthRepeats out;
    const bool read = ForEachRepeatingPlan(firstDay, lastDay, [&](const RepeatingPlan &plan) {
        const int beginDay = static_cast<int>(std::floor(plan.Plan.BeginDate));
        if (beginDay >= firstDay && beginDay <= lastDay) {
            if (OwnRowReplaced(plan))
                out.replacedRows.push_back(plan.Plan);
            else
                out.ownRows.push_back({plan.Plan, beginDay, 0});
        }
        for (PlanOccurrence &o : ExpandRepeatingPlan(plan, firstDay, lastDay))
            out.occurrences.push_back(std::move(o));
    });
    if (reached)
        *reached = read;
    return out;
}

bool ForEachQueriedPlanOrOccurrence(const QueryFilter &filter, const PlanVisitor &visit)
{
    std::vector<PlanRecord> rows;
    if (!ForEachQueriedPlan(filter, [&](const PlanRecord &r) { rows.push_back(r); }))
        return false;
    const QString piece = TrimBlanksAndControls(filter.TitlePart);
    const size_t plain = rows.size();
    ForEachRepeatingPlan(filter.AfterTime, filter.BeforeTime, [&](const RepeatingPlan &plan) {
        if (!piece.isEmpty() && !plan.Plan.Title.text().contains(piece, Qt::CaseInsensitive))
            return;
        for (const PlanOccurrence &o : ExpandRepeatingPlan(plan, filter.AfterTime, filter.BeforeTime)) {
            const PlanRecord &r = o.Record;
            if (r.BeginDate <= filter.AfterTime || r.BeginDate >= filter.BeforeTime)
                continue;
            if (filter.StatusIndex >= 0 && r.Status != filter.StatusIndex)
                continue;
            rows.push_back(r);
        }
    });
    if (rows.size() > plain) {
        std::stable_sort(rows.begin(), rows.end(), [](const PlanRecord &a, const PlanRecord &b) {
            return a.BeginDate != b.BeginDate ? a.BeginDate < b.BeginDate : a.Status < b.Status;
        });
    }
    for (const PlanRecord &r : rows)
        visit(r);
    return true;
}

} // namespace vostrel
