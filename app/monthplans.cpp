// The plans of the shown month under their day nodes, single entries kept in step
// with the editor's changes, and the rebuild that shows a month from scratch.
#include "app/monthview.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/dayorder.h"
#include "app/gridgeometry.h"
#include "app/monthrepeats.h"
#include "app/monthwatch.h"
#include "app/planloading.h"
#include "app/tfvostrel.h"
#include "forms/errorboundary.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/planqueries.h"

#include <QSet>

namespace vostrel {

namespace {

int imageForStatus(int status)
{
    if (status <= int(PlanStatus::ToDo))
        return kImageToDo;
    return status == int(PlanStatus::InProgress) ? kImageInProgress : kImageDone;
}

// The first node after the day nodes, depth first, that carries the plan `id`.
QTreeWidgetItem *findEntry(QTreeWidgetItem *node, int id)
{
    if (!IsDayNode(node) && NodeRecord(node).ID == id)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem *found = findEntry(node->child(i), id))
            return found;
    }
    return nullptr;
}

// Every plan entry under `node` (and itself), as findEntry would meet them.
template <typename Visit>
void collectEntries(QTreeWidgetItem *node, const Visit &visit)
{
    if (!IsDayNode(node))
        visit(NodeRecord(node).ID);
    for (int i = 0; i < node->childCount(); ++i)
        collectEntries(node->child(i), visit);
}

QTreeWidgetItem *findEntry(CellTree *tree, int id)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem *found = findEntry(tree->topLevelItem(i), id))
            return found;
    }
    return nullptr;
}

} // namespace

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
    // stay. The statement runs off the window's thread (app/planloading.h); a plan the
    // editor placed while a late answer was on its way is not placed twice. Inside each
    // status group the entries follow their begin times.
    LoadMonthThen(planFetcher(), date, [this, date](const PlanFetchResult &result) {
        const std::vector<PlanRecord> &rows = result.rows;
        monthWatch().monthLoaded(date, rows);
        // The entries already in the cells, by cell and plan, gathered once: looking
        // each row up in its cell's list would walk ~90 entries per row of a crowded
        // month (2,800 rows).
        QSet<qint64> placed;
        const auto key = [](int cell, int id) { return (qint64(cell) << 32) | quint32(id); };
        for (int cell = 1; cell <= kCellCount; ++cell) {
            CellTree *tree = FindCellTree(cell);
            for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
                collectEntries(tree->topLevelItem(i), [&](int id) { placed.insert(key(cell, id)); });
        }
        for (const PlanRecord &record : rows) {
            if (FindCellTree(record.TheCell) && placed.contains(key(record.TheCell, record.ID)))
                continue;
            PlaceEntry(record);
            placed.insert(key(record.TheCell, record.ID));
        }
        // Repeating plans: their occurrences, marked, beside the plans.
        PlaceMonthRepeats(*this, result.repeats);
        for (CellTree *tree : TreeView)
            if (tree && tree->topLevelItemCount() > 0)
                SortDayEntries(tree->topLevelItem(0));
    }, m_services);
}

void TFVostrel::PlaceEntry(const PlanRecord &record)
{
    CellTree *tree = FindCellTree(record.TheCell);
    if (!tree)
        return;
    try {
        if (record.EntryMark == int(EntryMarkCode::ReplaceEntry)) {
            // A plan that became done moves among the done entries at the bottom.
            if (record.Status >= int(PlanStatus::Done))
                RemoveEntry(tree, record);
            else if (ReplaceEntry(tree, record))
                return;
        }
        QTreeWidgetItem *day = tree->topLevelItem(0);
        if (!IsDayNode(day))
            return; // a cell outside the shown month's days
        auto *entry = new QTreeWidgetItem(QStringList{EntryText(record, TextBase)});
        SetNodeRecord(entry, record);
        SetNodeStateIndex(entry, kPlanEntryState);
        if (record.Status < int(PlanStatus::Done)) {
            SetNodeImageIndex(entry, record.Status == int(PlanStatus::ToDo) ? kImageToDo : kImageInProgress);
            day->insertChild(0, entry);
        } else {
            SetNodeImageIndex(entry, kImageDone);
            day->addChild(entry);
        }
        day->setExpanded(true);
    } catch (const std::exception &e) {
        // The plan is not shown; nothing is reported.
        qCDebug(lcErrors) << "plan" << record.ID << "not shown:" << ErrorText(e);
    }
}

QTreeWidgetItem *TFVostrel::ReplaceEntry(CellTree *tree, const PlanRecord &record)
{
    QTreeWidgetItem *entry = findEntry(tree, record.ID);
    if (!entry)
        return nullptr;
    SetNodeRecord(entry, record);
    entry->setText(0, EntryText(record, TextBase));
    SetNodeImageIndex(entry, imageForStatus(record.Status));
    return entry;
}

void TFVostrel::RemoveEntry(CellTree *tree, const PlanRecord &record)
{
    QTreeWidgetItem *entry = findEntry(tree, record.ID);
    if (!entry)
        return;
    if (entry == HoverNode)
        HoverNode = nullptr;
    delete entry;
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
            this);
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
    HoverNode = nullptr; // the nodes it could point at go with the layout
    LayoutGrid();
    ShowMonth(date);
    LoadMonthPlans(date);
}

} // namespace vostrel
