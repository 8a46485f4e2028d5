#pragma once
// Moving plans in and out through iCalendar files, as the main menu and the task
// list offer it: each flow asks what it needs (the file, the days for repeating
// items, a confirmation) and shows its errors and messages in the boxes of the
// services it is given.

#include "forms/services.h"
#include "storage/planqueries.h"

#include <QFont>

#include <functional>
#include <optional>

class QWidget;

namespace vostrel {

// Asks for a file, reads it, asks for the days of repeating items when it has any,
// shows the summary and, when confirmed, stores everything in one transaction.
// True when plans were stored (the month on show should be built again).
bool RunIcsImport(QWidget *owner, int textBase, const std::optional<QFont> &formFont,
                  const Services &services);

// Asks where to save and writes the plans `filter` finds (all of them for
// AllPlansFilter()), of those only the ones `keep` accepts when it is given. True
// when the file was written.
bool RunIcsExport(QWidget *owner, int textBase, const QueryFilter &filter, const Services &services,
                  const std::function<bool(const PlanRecord &)> &keep = {});

} // namespace vostrel
