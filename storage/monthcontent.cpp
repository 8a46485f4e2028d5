#include "storage/monthcontent.h"

#include <cmath>
#include <limits>

namespace vostrel {

namespace {

// The key's day of a plan's own row: below every day an occurrence can have.
constexpr int kOwnRow = std::numeric_limits<int>::min();
constexpr int kLastDay = std::numeric_limits<int>::max();

long long toSecond(DayNumber moment)
{
    // A begin read back from a server may differ from the one written below a second.
    return std::llround(moment * 86400.0);
}

} // namespace

MonthContent::MonthContent(DayNumber date, const std::vector<PlanRecord> &rows, const MonthRepeats &repeats)
{
    const CivilDate d = DecodeDate(date);
    m_year = d.year;
    m_month = d.month;
    for (const PlanRecord &r : repeats.replacedRows)
        m_hiddenRows.insert(r.ID);
    for (const PlanOccurrence &o : repeats.ownRows)
        m_repeatingRows.insert(o.Record.ID);
    for (const PlanRecord &r : rows) {
        if (!m_hiddenRows.count(r.ID))
            m_entries[{r.ID, kOwnRow}] = {r, m_repeatingRows.count(r.ID) > 0};
    }
    for (const PlanOccurrence &o : repeats.occurrences)
        m_entries[{o.Record.ID, o.OccurrenceDay}] = {o.Record, true};
}

bool MonthContent::inMonth(const PlanRecord &record) const
{
    return record.TheYear == m_year && record.TheMonth == m_month;
}

void MonthContent::planStored(const PlanRecord &record)
{
    const Key row{record.ID, kOwnRow};
    if (inMonth(record) && !m_hiddenRows.count(record.ID))
        m_entries[row] = {record, m_repeatingRows.count(record.ID) > 0};
    else
        m_entries.erase(row);
    // The text and priority are the whole plan's; day, time and status are each
    // occurrence's own.
    for (auto it = m_entries.upper_bound(row); it != m_entries.end() && it->first.first == record.ID; ++it) {
        it->second.record.Title = record.Title;
        it->second.record.priority = record.priority;
    }
}

void MonthContent::planDeleted(int planId)
{
    m_entries.erase(m_entries.lower_bound({planId, kOwnRow}), m_entries.upper_bound({planId, kLastDay}));
    m_repeatingRows.erase(planId);
    m_hiddenRows.erase(planId);
}

void MonthContent::takePlan(const MonthContent &other, int planId)
{
    planDeleted(planId);
    const auto from = other.m_entries.lower_bound({planId, kOwnRow});
    const auto to = other.m_entries.upper_bound({planId, kLastDay});
    m_entries.insert(from, to);
    if (other.m_repeatingRows.count(planId))
        m_repeatingRows.insert(planId);
    if (other.m_hiddenRows.count(planId))
        m_hiddenRows.insert(planId);
}

bool MonthContent::sameLine(const Shown &a, const Shown &b)
{
    const PlanRecord &x = a.record, &y = b.record;
    return a.repeating == b.repeating && x.TheCell == y.TheCell && x.TheDay == y.TheDay
        && x.Status == y.Status && x.priority == y.priority && toSecond(x.BeginDate) == toSecond(y.BeginDate)
        && x.Title.text() == y.Title.text();
}

bool MonthContent::operator==(const MonthContent &other) const
{
    if (m_year != other.m_year || m_month != other.m_month || m_entries.size() != other.m_entries.size())
        return false;
    for (auto a = m_entries.begin(), b = other.m_entries.begin(); a != m_entries.end(); ++a, ++b) {
        if (a->first != b->first || !sameLine(a->second, b->second))
            return false;
    }
    return true;
}

} // namespace vostrel
