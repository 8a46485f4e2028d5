#pragma once
// The exchange's meeting with the plan table: plans read for a file, and an import
// stored in one transaction through the storage layer's connections and statements.

#include "exchange/icswriter.h"
#include "exchange/importplanner.h"
#include "settings/apperror.h"
#include "storage/planqueries.h"

#include <vector>

namespace vostrel {

// Every plan, whatever its date: the widest range every engine's date type holds.
QueryFilter AllPlansFilter();
// The plans of days firstDay..lastDay (both included).
QueryFilter DaysFilter(DayNumber firstDay, DayNumber lastDay);

// The plans a query finds, in its order. Throws AppError kCantConnect when the
// database cannot be reached, and the engine's errors.
std::vector<PlanRecord> PlansForExport(const QueryFilter &filter);

// The rules of those of `plans` that repeat.
PlanRules RulesForExport(const std::vector<PlanRecord> &plans);

// What importing `incoming` would do now, from the stored plans it could meet.
// Throws as PlansForExport.
ImportPlan PreviewImport(const IncomingItems &incoming, const QString &tag);

// Thrown when the stored plans changed after the preview: nothing was stored.
class CalendarChangedError : public AppError {
public:
    CalendarChangedError();
};

struct ImportResult {
    int inserted = 0;
    int updated = 0;
};

// Stores what `previewed` shows, all of it or nothing, in one transaction: the
// decisions are taken again inside it and must be the previewed ones, else
// CalendarChangedError. New plans get numbers from the highest stored one plus one.
// Throws AppError (kCantConnect, the engine's text) with nothing stored.
ImportResult StoreImport(const IncomingItems &incoming, const QString &tag, const ImportPlan &previewed);

} // namespace vostrel
