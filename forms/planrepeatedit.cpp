#include "forms/planrepeatedit.h"

#include "forms/formtext.h"
#include "storage/planoccurrences.h"

#include <cmath>

namespace vostrel {

namespace {

int wholeDay(DayNumber value)
{
    return static_cast<int>(std::floor(value));
}

bool sameMoment(DayNumber a, DayNumber b)
{
    return std::fabs(a - b) < 0.5 / 86400;
}

} // namespace

void PlanRepeatEdit::load(const PlanRecord &entry)
{
    m_plan.reset();
    m_entryBegin = entry.BeginDate;
    RepeatingPlan plan;
    if (entry.ID < 1 || !ReadRepeatRule(entry.ID, plan))
        return;
    m_plan = plan;
    const int beginDay = wholeDay(plan.Plan.BeginDate);
    // A moved occurrence is found by its new begin; any other by its day.
    m_occurrenceDay = wholeDay(entry.BeginDate);
    for (const OccurrenceChange &c : plan.Changes) {
        if (c.MovedBegin > 0 && sameMoment(c.MovedBegin, entry.BeginDate))
            m_occurrenceDay = c.OccurrenceDay;
    }
    m_ownRow = m_occurrenceDay == beginDay && !OwnRowReplaced(plan);
}

bool PlanRepeatEdit::storeThisOne(const PlanRecord &edited) const
{
    if (!m_plan)
        return false;
    OccurrenceChange change;
    change.OccurrenceDay = m_occurrenceDay;
    change.Status = edited.Status;
    if (!sameMoment(edited.BeginDate, m_entryBegin) || wholeDay(m_entryBegin) != m_occurrenceDay)
        change.MovedBegin = edited.BeginDate;
    return StoreOccurrenceChange(m_plan->Plan, m_plan->Rule, change);
}

bool PlanRepeatEdit::deleteThisOne() const
{
    if (!m_plan)
        return false;
    OccurrenceChange change;
    change.OccurrenceDay = m_occurrenceDay;
    change.Deleted = true;
    return StoreOccurrenceChange(m_plan->Plan, m_plan->Rule, change);
}

QString StoreRuleOrExplain(const PlanRecord &plan, const RepeatRule &rule, int textBase)
{
    if (rule.Kind != RepeatKind::None) {
        QString detail;
        if (EnsureRepeatTable(&detail) == RepeatTableState::NeedsAdministrator) {
            return UiText(textBase, TextId::RepeatNeedsTable) + QStringLiteral("\n\n")
                + RepeatTableStatements().join(QStringLiteral(";\n")) + QStringLiteral(";");
        }
    }
    StoreRepeatRule(plan, rule);
    return QString();
}

} // namespace vostrel
