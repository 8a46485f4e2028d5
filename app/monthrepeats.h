#pragma once
// Repeating plans in the month view: their occurrences placed in the cells like
// plans and marked as repeating, and the plan's own entry marked too.

#include "calendar/daynumber.h"
#include "storage/planoccurrences.h"

#include <vector>

class QTreeWidgetItem;

namespace vostrel {

class MonthGrid;

// The day the rule gives a marked entry (the key of its change), or -1 for an
// entry of a plan that does not repeat.
int EntryOccurrenceDay(const QTreeWidgetItem *node);


// After the month's own plans are placed: takes out the replaced own rows, marks
// the own rows of repeating plans and places the occurrences, each marked.
void PlaceMonthRepeats(MonthGrid &grid, const MonthRepeats &repeats, int textBase);

} // namespace vostrel
