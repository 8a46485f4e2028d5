#pragma once
// What the month view shows of one month, reduced to what a comparison needs: one
// entry per plan row in its cells and one per occurrence of a repeating plan (also
// of a plan that began in an earlier month), each with what its line shows. Two
// readings of a month are equal exactly when the month view would show the same
// lines, so a change another client made to a rule, an occurrence or a row of the
// month makes them differ, and a change that touches other months does not.

#include "storage/planoccurrences.h"
#include "storage/plans.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vostrel {

class MonthContent {
public:
    MonthContent() = default;
    // The month of `date` as a month load read it: its rows and its repeating plans.
    MonthContent(DayNumber date, const std::vector<PlanRecord> &rows, const MonthRepeats &repeats);

    // This program's own changes, as the window shows them without a new load: a
    // stored plan's row (in this month or gone from it) and its text and priority on
    // every occurrence; a deleted plan with all its occurrences.
    void planStored(const PlanRecord &record);
    void planDeleted(int planId);
    // Takes what `other` shows of one plan in place of what this shows of it.
    void takePlan(const MonthContent &other, int planId);

    bool operator==(const MonthContent &other) const;
    bool operator!=(const MonthContent &other) const { return !(*this == other); }

    // How many lines the month shows (rows and occurrences).
    size_t size() const { return m_entries.size(); }

private:
    struct Shown {
        PlanRecord record;
        bool repeating = false; // marked as an occurrence of a repeating plan
    };
    // (plan ID, occurrence day); day 0 is the plan's own row.
    using Key = std::pair<int, int>;
    static bool sameLine(const Shown &a, const Shown &b);
    bool inMonth(const PlanRecord &record) const;

    int m_year = 0;
    int m_month = 0;
    std::map<Key, Shown> m_entries;
    // Repeating plans whose own row is in the month, and those whose row is not shown
    // (their first occurrence was deleted or moved).
    std::set<int> m_repeatingRows;
    std::set<int> m_hiddenRows;
};

} // namespace vostrel
