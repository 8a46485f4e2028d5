// The plans of the shown month under their day nodes, single entries kept in step
// with the editor's changes, and the rebuild that shows a month from scratch.
#include "app/monthview.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/dayorder.h"
#include "app/gridgeometry.h"
#include "app/monthgrid.h"
#include "app/monthwatch.h"
#include "app/planloading.h"
#include "app/tfvostrel.h"
#include "forms/errorboundary.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/planqueries.h"

#include <QSet>

namespace vostrel {

QString EntryText(const PlanRecord &record, int textBase)
{
    QString word;
    switch (record.priority) {
    case int(PlanPriority::NotUrgent):
        break;
    case int(PlanPriority::FairlyUrgent):
        word = UiText(textBase, TextId::PriorityMedium);
        break;
    case int(PlanPriority::Urgent):
        word = UiText(textBase, TextId::PriorityHigh);
        break;
    default: // normal, and the unset -1 or anything else stored
        word = UiText(textBase, TextId::PriorityNormal);
        break;
    }
    return record.Title.text() + QLatin1Char('(') + TimeToStr(record.BeginDate) + QLatin1Char(')') + word;
}

void TFVostrel::LoadMonthPlans(double date)
{
    // No connection: the cells keep their day nodes only. A database error goes on to
    // the caller (or is shown, when the answer comes late); the entries placed so far
    // stay. The statement runs off the window's thread (app/planloading.h).
    monthWatch().monthRequested();
    LoadMonthThen(planFetcher(), date, [this, date](const PlanFetchResult &result) {
        monthWatch().monthLoaded(date, result);
        m_grid->placeMonth(result, TextBase);
    }, m_services);
}

void TFVostrel::PlaceEntry(const PlanRecord &record)
{
    m_grid->placeEntry(record, TextBase);
}

QTreeWidgetItem *TFVostrel::ReplaceEntry(CellTree *tree, const PlanRecord &record)
{
    return m_grid->replaceEntry(tree, record, TextBase);
}

void TFVostrel::RemoveEntry(CellTree *tree, const PlanRecord &record)
{
    m_grid->removeEntry(tree, record);
}

MonthWatch &TFVostrel::monthWatch()
{
    // Built with the first month: another client's changes show within a minute.
    if (!m_monthWatch) {
        m_monthWatch = new MonthWatch(
            [this](DayNumber date) {
                // From a timer: an error is shown here, never thrown through the event loop.
                RunGuarded(m_services, [this, date] { RebuildMonth(date); });
            },
            m_services.databaseClock, this);
    }
    return *m_monthWatch;
}

void TFVostrel::setMonthCheckInterval(int ms)
{
    // The end-to-end checks cannot wait a minute for a comparison: they shorten it.
    monthWatch().setInterval(ms);
}

void TFVostrel::RebuildMonth(double date)
{
    hide();
    // The window comes back whatever fails; the error then goes on to the caller.
    struct ShowAgain {
        TFVostrel *window;
        ~ShowAgain() { window->show(); }
    } showAgain{this};
    m_grid->forgetHover(); // the nodes it could point at go with the layout
    LayoutGrid();
    ShowMonth(date);
    LoadMonthPlans(date);
}

} // namespace vostrel
