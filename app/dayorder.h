#pragma once
// Order of the entries under a day node: the status groups (to do, in progress,
// done), and inside each group the plans by their begin time, earliest first.

class QTreeWidgetItem;

namespace vostrel {

// 0 to do (and any code below), 1 in progress, 2 done (and any code above).
int StatusGroup(int status);

// Puts the children of a day node in status-group order, then begin time; equal
// times keep the order they had.
void SortDayEntries(QTreeWidgetItem *day);

} // namespace vostrel
