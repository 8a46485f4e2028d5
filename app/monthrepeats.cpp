#include "app/monthrepeats.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/tfvostrel.h"

#include <cmath>

namespace vostrel {

namespace {

bool sameBegin(DayNumber a, DayNumber b)
{
    return std::fabs(a - b) < 1.0 / 86400 / 2;
}

// The unmarked entry of plan `id` beginning at `begin` in the cell's day.
QTreeWidgetItem *unmarkedEntry(CellTree *tree, int id, DayNumber begin)
{
    QTreeWidgetItem *day = tree ? tree->topLevelItem(0) : nullptr;
    if (!IsDayNode(day))
        return nullptr;
    for (int i = 0; i < day->childCount(); ++i) {
        QTreeWidgetItem *entry = day->child(i);
        const PlanRecord r = NodeRecord(entry);
        if (r.ID == id && sameBegin(r.BeginDate, begin) && !entry->data(0, kOccurrenceDayRole).isValid())
            return entry;
    }
    return nullptr;
}

void mark(TFVostrel &window, const PlanOccurrence &o)
{
    if (QTreeWidgetItem *entry = unmarkedEntry(window.FindCellTree(o.Record.TheCell), o.Record.ID, o.Record.BeginDate))
        entry->setData(0, kOccurrenceDayRole, o.OccurrenceDay);
}

} // namespace

int EntryOccurrenceDay(const QTreeWidgetItem *node)
{
    const QVariant v = node ? node->data(0, kOccurrenceDayRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void PlaceMonthRepeats(TFVostrel &window, const MonthRepeats &repeats)
{
    for (const PlanRecord &row : repeats.replacedRows) {
        if (CellTree *tree = window.FindCellTree(row.TheCell))
            window.RemoveEntry(tree, row);
    }
    for (const PlanOccurrence &own : repeats.ownRows)
        mark(window, own);
    for (const PlanOccurrence &o : repeats.occurrences) {
        window.PlaceEntry(o.Record);
        mark(window, o);
    }
}

} // namespace vostrel
