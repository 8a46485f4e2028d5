/*
 * Decides, without touching storage, what importing a file's plans would do. Each incoming plan is
 * matched against the given stored plans, first by a UID this program wrote and then by begin and
 * title. A claimed flag keeps any stored plan from being met twice. Matches with a different
 * title, status or priority become updates, identical ones are skipped as unchanged, and the rest
 * become inserts. SameDecisions lets a second run be checked against an earlier one.
 */
#include "exchange/importplanner.h"

#include "exchange/planuid.h"

#include <QHash>

#include <map>
#include <unordered_map>

namespace vostrel {

namespace {

// Begin is left out because a match already has the same begin, and a stored begin is never
// changed.
bool SameContent(const PlanRecord &a, const PlanRecord &b)
{
    return a.Title == b.Title && a.Status == b.Status && a.priority == b.priority;
}

bool SameRecord(const PlanRecord &a, const PlanRecord &b)
{
    // IDs and begins are compared at whole seconds, so differences below a second do not count as
    // a change.
    return a.ID == b.ID && BeginSeconds(a.BeginDate) == BeginSeconds(b.BeginDate) && SameContent(a, b);
}

} // namespace

bool IncomingSpan(const IncomingItems &incoming, DayNumber &first, DayNumber &last)
{
    if (incoming.plans.empty())
        return false;
    first = last = incoming.plans.front().plan.BeginDate;
    for (const IncomingPlan &p : incoming.plans) {
        first = std::min(first, p.plan.BeginDate);
        last = std::max(last, p.plan.BeginDate);
    }
    return true;
}

ImportPlan PlanImport(const IncomingItems &incoming, const std::vector<PlanRecord> &stored, const QString &tag)
{
    ImportPlan result;
    result.skipped = incoming.skipped;

    std::unordered_map<int, size_t> byId;
    // A multimap, because several stored plans can share a begin and title; each of them can be
    // met once.
    std::multimap<std::pair<long long, QString>, size_t> byBeginAndText;
    for (size_t i = 0; i < stored.size(); ++i) {
        byId.emplace(stored[i].ID, i);
        byBeginAndText.emplace(std::make_pair(BeginSeconds(stored[i].BeginDate), stored[i].Title.text()), i);
    }
    // Marks stored plans already met by an earlier item of the file.
    std::vector<bool> claimed(stored.size(), false);

    for (const IncomingPlan &in : incoming.plans) {
        const long long begin = BeginSeconds(in.plan.BeginDate);
        std::optional<size_t> match;
        bool alreadyClaimed = false;
        // A UID counts only when it parses, carries this database's non-empty tag, and its stored
        // plan still has that ID and the same begin to the second. A plan moved after export falls
        // through to the begin-and-text match.
        if (const auto own = ParsePlanUid(in.uid); own && !tag.isEmpty() && own->tag == tag) {
            const auto it = byId.find(own->id);
            if (it != byId.end() && BeginSeconds(stored[it->second].BeginDate) == own->beginSeconds) {
                if (claimed[it->second])
                    alreadyClaimed = true;
                else
                    match = it->second;
            }
        }
        if (!match && !alreadyClaimed) {
            const auto range = byBeginAndText.equal_range(std::make_pair(begin, in.plan.Title.text()));
            // Copies are taken in the multimap's order. For example, two items with the same begin
            // and title meet the first and second unclaimed stored copies.
            for (auto it = range.first; it != range.second; ++it) {
                if (!claimed[it->second]) {
                    match = it->second;
                    break;
                }
            }
        }
        // Only a UID match onto an already claimed plan counts as a duplicate within the file.
        if (alreadyClaimed) {
            result.skipped.push_back({in.plan.Title, in.plan.BeginDate, SkipReason::DuplicateInFile, {}});
            continue;
        }
        if (!match) {
            result.inserts.push_back(in.plan);
            // Repeats are pushed beside inserts and updates, so the same index ties a plan to its
            // rule.
            result.insertRepeats.push_back(in.repeat);
            continue;
        }
        claimed[*match] = true;
        const PlanRecord &row = stored[*match];
        if (SameContent(row, in.plan)) {
            result.skipped.push_back({in.plan.Title, row.BeginDate, SkipReason::Unchanged, {}});
            continue;
        }
        // The stored row is the base, so its ID, begin and derived columns stay; only title,
        // status and priority come from the file.
        PlanRecord changed = row;
        changed.Title = in.plan.Title;
        changed.Status = in.plan.Status;
        changed.priority = in.plan.priority;
        result.updates.push_back(changed);
        result.updateRepeats.push_back(in.repeat);
    }
    return result;
}

bool SameDecisions(const ImportPlan &a, const ImportPlan &b)
{
    // Both runs walk the same incoming list, so equal decisions land at equal indexes. Skipped
    // items and repeat rules are not compared.
    if (a.inserts.size() != b.inserts.size() || a.updates.size() != b.updates.size())
        return false;
    for (size_t i = 0; i < a.inserts.size(); ++i)
        if (!SameRecord(a.inserts[i], b.inserts[i]))
            return false;
    for (size_t i = 0; i < a.updates.size(); ++i)
        if (!SameRecord(a.updates[i], b.updates[i]))
            return false;
    return true;
}

} // namespace vostrel
