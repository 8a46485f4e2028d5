// Adding, opening and showing plans from the main window: the add command, editors
// of stored plans, and what the grid does with a plan once it is stored.
#include "app/tfvostrel.h"
#include "app/monthgrid.h"

#include "app/celltree.h"
#include "app/monthview.h"
#include "forms/errorboundary.h"
#include "forms/tfplan.h"
#include "forms/tfplanprint.h"
#include "settings/dateformats.h"

#include <QDateEdit>
#include <QPointer>

#include <memory>

namespace vostrel {

namespace {

// What an editor asks of the window. An editor of a stored plan may outlive the
// window; once the window is gone it only stores.
PlanEditorLinks linksTo(TFVostrel *window, void (TFVostrel::*show)(const PlanRecord &))
{
    QPointer<TFVostrel> w(window);
    PlanEditorLinks links;
    links.firstWeekdayOfMonth = [w](DayNumber date) {
        const CivilDate d = DecodeDate(date);
        return w ? w->FirstWeekdayOfMonth(date) : DayOfWeek(EncodeDate(d.year, d.month, 1));
    };
    links.planStored = [w, show](const PlanRecord &record) {
        if (w)
            (w.data()->*show)(record);
    };
    links.planDeleted = [w](const PlanRecord &record) {
        if (!w)
            return;
        if (CellTree *tree = w->FindCellTree(record.TheCell))
            w->RemoveEntry(tree, record);
    };
    links.repeatsChanged = [w](DayNumber date) {
        if (w)
            w->RebuildMonth(DateOf(date));
    };
    return links;
}

} // namespace

void TFVostrel::N2Click()
{
    RunGuarded(m_services, [&] {
        auto editor = std::make_unique<TFPlan>(this, m_services);
        FPlan = editor.get();
        struct Forget {
            TFPlan *&variable;
            ~Forget() { variable = nullptr; }
        } forget{FPlan};

        editor->TextBase = TextBase;
        editor->Record.ID = -1;
        editor->BeginDate->setDate(FromDayNumber(m_grid->selectedDate()).date());
        if (Appearance.FormFont)
            editor->FormFont = *Appearance.FormFont;
        editor->Links = linksTo(this, &TFVostrel::showStoredPlan);
        if (RunAddDialog)
            RunAddDialog(*editor);
        else
            editor->exec();
    });
}

void TFVostrel::OpenPlanEditor(const PlanRecord &record)
{
    try {
        // Not a child of the window: several can be open, next to the add dialog.
        auto *editor = new TFPlan(nullptr, m_services);
        // Closing an editor never ends the program, also when the window is the only
        // other thing left on the screen.
        editor->setAttribute(Qt::WA_QuitOnClose, false);
        connect(editor, &QDialog::finished, editor, &QObject::deleteLater);
        editor->TextBase = TextBase;
        if (Appearance.FormFont)
            editor->FormFont = *Appearance.FormFont;
        editor->Links = linksTo(this, &TFVostrel::showStoredPlan);
        editor->LoadRecord(record);
        editor->show();
    } catch (const std::exception &e) {
        // Nothing opens; the plan stays as it is.
        qCDebug(lcErrors) << "no editor opened for plan" << record.ID << ErrorText(e);
    }
}

void TFVostrel::N6Click()
{
    // A day's record names no plan: the command then does nothing.
    const std::optional<PlanRecord> &selected = m_grid->selectedRecord();
    if (selected && selected->EntryMark != int(EntryMarkCode::DayNode) && selected->ID >= 1)
        OpenPlanEditor(*selected);
}

void TFVostrel::lAddClick()
{
    m_grid->setSelectedDate(today());
    N2Click();
}

void TFVostrel::showStoredPlan(const PlanRecord &record)
{
    // The entry goes into the cells only when they show the plan's month; a plan of
    // another month brings its month up, so that it never lands on a wrong day.
    DayNumber shownFirst = 0;
    const bool monthShown = TryStrToDate(lDate->text() + DateSep + QLatin1Char('1'), shownFirst);
    const CivilDate plan = DecodeDate(record.BeginDate);
    const CivilDate shown = DecodeDate(shownFirst);
    if (monthShown && plan.year == shown.year && plan.month == shown.month)
        PlaceEntry(record);
    else
        RebuildMonth(DateOf(record.BeginDate));
}

void TFVostrel::createEditing()
{
    connect(N2, &QAction::triggered, this, &TFVostrel::N2Click);
    connect(N6, &QAction::triggered, this, &TFVostrel::N6Click);
    // The task list opens stored plans in this window's editors unless the services
    // bring an editor of their own.
    if (!m_services.openEditor) {
        QPointer<TFVostrel> self(this);
        m_services.openEditor = [self](const PlanRecord &record) {
            if (self)
                self->OpenPlanEditor(record);
        };
    }
    createCellInteraction();
    createTrayIcon();
}

} // namespace vostrel
