#pragma once
// Adding and opening plans from the main window: the add dialog (`FPlan`) run modally
// on the selected date, editors of stored plans opened beside it, and what the grid
// does with a plan once an editor stored or deleted it.
//
// The window owns one; N2Click, N6Click, lAddClick and OpenPlanEditor hand the work
// here. It asks the window for the language, the font, the grid and the month shown.

#include "storage/plans.h"

#include <functional>

namespace vostrel {

class TFPlan;
class TFVostrel;
struct PlanEditorLinks;

class PlanEditing {
public:
    explicit PlanEditing(TFVostrel &window);

    // The add dialog while its modal run lasts; none otherwise.
    TFPlan *addDialog() const { return m_addDialog; }
    // Runs the add dialog modally; tests replace it to drive the dialog themselves.
    std::function<void(TFPlan &)> RunAddDialog;

    // A new plan on the grid's selected date, in the modal add dialog.
    void add();
    // A new plan today: the selected date becomes today's.
    void addToday();
    // The editor of the plan last clicked, when a plan entry was.
    void editSelected();
    // An editor of a stored plan, not modal and not tied to the window: several can
    // be open, next to the add dialog.
    void open(const PlanRecord &record);

    // A stored plan into the cells when they show its month, otherwise its month from
    // scratch, so that it never lands on a wrong day.
    void showStored(const PlanRecord &record);

private:
    PlanEditorLinks links();

    TFVostrel &m_window;
    TFPlan *m_addDialog = nullptr;
};

} // namespace vostrel
