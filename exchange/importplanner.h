#pragma once
// What an import would do to the calendar, decided before anything is stored: each
// plan of the file is new, updates a stored plan, or is skipped with the reason.
// Pure: given the file's plans and the stored plans they could meet.

#include "exchange/importitems.h"

#include <QString>

#include <vector>

namespace vostrel {

struct ImportPlan {
    std::vector<PlanRecord> inserts; // ID -1
    std::vector<PlanRecord> updates; // a stored plan's ID and begin with the file's title, status, priority
    std::vector<SkippedItem> skipped;
    // The rules of the new and changed plans, in their order (none for a single plan).
    std::vector<std::optional<IncomingRepeat>> insertRepeats;
    std::vector<std::optional<IncomingRepeat>> updateRepeats;

    int newCount() const { return int(inserts.size()); }
    int updatedCount() const { return int(updates.size()); }
    int skippedCount() const { return int(skipped.size()); }
};

// Matches the file's plans to `stored` (every stored plan whose begin lies within
// the file's begins) and decides:
// - a UID this program wrote for this database (`tag`) whose plan is still stored
//   under that number and begin: that plan;
// - otherwise a stored plan with the same begin (to the second) and text: that plan
//   (a file read twice changes nothing the second time);
// - a plan met this way gets the file's text, status and priority (its begin stays,
//   as a stored plan's begin always does), or is skipped when they are the same;
// - a stored plan met by two items of the file: the second is skipped;
// - anything else is new.
// The file's skipped items come first in the result's list.
ImportPlan PlanImport(const IncomingItems &incoming, const std::vector<PlanRecord> &stored, const QString &tag);

// The span of begins of the file's plans, to read the stored plans they could meet:
// false when there are none.
bool IncomingSpan(const IncomingItems &incoming, DayNumber &first, DayNumber &last);

// Whether two plans of the same import decide the same (the calendar did not change
// in between): the same new plans and the same stored plans changed the same way.
bool SameDecisions(const ImportPlan &a, const ImportPlan &b);

} // namespace vostrel
