// Adding, opening and showing plans from the main window: the add command, editors
// of stored plans, and what the grid does with a plan once it is stored.
#include "app/planediting.h"

#include "app/celltree.h"
#include "app/monthgrid.h"
#include "app/tfvostrel.h"
#include "forms/errorboundary.h"
#include "forms/tfplan.h"
#include "settings/dateformats.h"

#include <QDateEdit>
#include <QLabel>
#include <QPointer>

#include <memory>

namespace vostrel {

PlanEditing::PlanEditing(TFVostrel &window) : m_window(window) {}

PlanEditorLinks PlanEditing::links()
{
    // An editor of a stored plan may outlive the window; once the window is gone it
    // only stores.
    QPointer<TFVostrel> w(&m_window);
    PlanEditorLinks links;
    links.firstWeekdayOfMonth = [w](DayNumber date) {
        const CivilDate d = DecodeDate(date);
        return w ? w->FirstWeekdayOfMonth(date) : DayOfWeek(EncodeDate(d.year, d.month, 1));
    };
    links.planStored = [w](const PlanRecord &record) {
        if (w)
            w->editing().showStored(record);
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

void PlanEditing::add()
{
    RunGuarded(m_window.services(), [&] {
        auto editor = std::make_unique<TFPlan>(&m_window, m_window.services());
        m_addDialog = editor.get();
        struct Forget {
            TFPlan *&variable;
            ~Forget() { variable = nullptr; }
        } forget{m_addDialog};

        editor->TextBase = m_window.TextBase;
        editor->Record.ID = -1;
        editor->BeginDate->setDate(FromDayNumber(m_window.grid().selectedDate()).date());
        if (m_window.Appearance.FormFont)
            editor->FormFont = *m_window.Appearance.FormFont;
        editor->Links = links();
        if (RunAddDialog)
            RunAddDialog(*editor);
        else
            editor->exec();
    });
}

void PlanEditing::addToday()
{
    m_window.grid().setSelectedDate(m_window.today());
    add();
}

void PlanEditing::editSelected()
{
    // A day's record names no plan: the command then does nothing.
    const std::optional<PlanRecord> &selected = m_window.grid().selectedRecord();
    if (selected && selected->EntryMark != int(EntryMarkCode::DayNode) && selected->ID >= 1)
        open(*selected);
}

void PlanEditing::open(const PlanRecord &record)
{
    try {
        // Not a child of the window: several can be open, next to the add dialog.
        auto *editor = new TFPlan(nullptr, m_window.services());
        // Closing an editor never ends the program, also when the window is the only
        // other thing left on the screen.
        editor->setAttribute(Qt::WA_QuitOnClose, false);
        QObject::connect(editor, &QDialog::finished, editor, &QObject::deleteLater);
        editor->TextBase = m_window.TextBase;
        if (m_window.Appearance.FormFont)
            editor->FormFont = *m_window.Appearance.FormFont;
        editor->Links = links();
        editor->LoadRecord(record);
        editor->show();
    } catch (const std::exception &e) {
        // Nothing opens; the plan stays as it is.
        qCDebug(lcErrors) << "no editor opened for plan" << record.ID << ErrorText(e);
    }
}

void PlanEditing::showStored(const PlanRecord &record)
{
    DayNumber shownFirst = 0;
    const bool monthShown
        = TryStrToDate(m_window.lDate->text() + m_window.DateSep + QLatin1Char('1'), shownFirst);
    const CivilDate plan = DecodeDate(record.BeginDate);
    const CivilDate shown = DecodeDate(shownFirst);
    if (monthShown && plan.year == shown.year && plan.month == shown.month)
        m_window.PlaceEntry(record);
    else
        m_window.RebuildMonth(DateOf(record.BeginDate));
}

void TFVostrel::N2Click() { m_editing->add(); }

void TFVostrel::N6Click() { m_editing->editSelected(); }

void TFVostrel::lAddClick() { m_editing->addToday(); }

void TFVostrel::OpenPlanEditor(const PlanRecord &record) { m_editing->open(record); }

void TFVostrel::createEditing()
{
    m_editing = std::make_unique<PlanEditing>(*this);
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
