#pragma once
// What the plan editor does for repeating plans: it reads the rule of a stored
// plan when it opens, tells the plan's own entry from a later occurrence, and
// stores a change of one occurrence or of all of them.

#include "storage/planrepeats.h"

#include <QString>

#include <optional>

namespace vostrel {

class PlanRepeatEdit {
public:
    // Reads the rule of the plan behind an entry's record (an occurrence's record
    // carries its own begin and status). No rule: a plan that does not repeat.
    void load(const PlanRecord &entry);
    bool repeats() const { return m_plan.has_value(); }
    const RepeatRule &storedRule() const { return m_plan->Rule; }
    const RepeatingPlan &plan() const { return *m_plan; }
    // The day the rule gives the edited occurrence (the key of its change).
    int occurrenceDay() const { return m_occurrenceDay; }
    // The entry is the plan's own row, not a later occurrence.
    bool isOwnRow() const { return m_ownRow; }

    // Stores this occurrence's status and, when `begin` differs from its begin, its
    // move. False when nothing could be stored.
    bool storeThisOne(const PlanRecord &edited) const;
    // Deletes only this occurrence.
    bool deleteThisOne() const;

private:
    std::optional<RepeatingPlan> m_plan;
    int m_occurrenceDay = 0;
    bool m_ownRow = false;
    DayNumber m_entryBegin = 0;
};

// Stores the rule of a freshly stored or changed plan. On a server whose user may
// not create the table, the text for the user (what to give the administrator),
// else an empty text.
QString StoreRuleOrExplain(const PlanRecord &plan, const RepeatRule &rule, int textBase);

} // namespace vostrel
