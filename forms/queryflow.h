#pragma once
// The query command of the main window's menu, and task lists of given plans.

#include "forms/services.h"
#include "storage/plans.h"

#include <QFont>

#include <optional>
#include <vector>

class QWidget;

namespace vostrel {

class TFPlanPrint;

// Asks for the conditions in a modal TFQuery owned by `owner` and, when confirmed
// with OK, opens a new task list (no owner, released when closed) showing the
// matching plans. Returns that task list, or nullptr when the dialog was closed
// without OK. The dialog is released in every case. The task list gets the services.
TFPlanPrint *RunPlanQuery(QWidget *owner, int textBase, const std::optional<QFont> &formFont = {},
                          const Services &services = Services());

// Opens a new task list (no owner, released when closed) of the given plans as they
// are stored now, with its own caption, raised above other windows. nullptr when
// there are no plans.
TFPlanPrint *OpenPlanList(const std::vector<PlanRecord> &plans, const QString &caption, int textBase,
                          const std::optional<QFont> &formFont = {}, const Services &services = Services());

} // namespace vostrel
