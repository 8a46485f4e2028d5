#include "app/monthrepeats.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/monthgrid.h"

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

void mark(MonthGrid &grid, const PlanOccurrence &o)
{
    if (QTreeWidgetItem *entry = unmarkedEntry(grid.cell(o.Record.TheCell), o.Record.ID, o.Record.BeginDate))
        entry->setData(0, kOccurrenceDayRole, o.OccurrenceDay);
}

} // namespace

int EntryOccurrenceDay(const QTreeWidgetItem *node)
{
    const QVariant v = node ? node->data(0, kOccurrenceDayRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void PlaceMonthRepeats(MonthGrid &grid, const MonthRepeats &repeats, int textBase)
{
    for (const PlanRecord &row : repeats.replacedRows) {
        if (CellTree *tree = grid.cell(row.TheCell))
            grid.removeEntry(tree, row);
    }
    for (const PlanOccurrence &own : repeats.ownRows)
        mark(grid, own);
    for (const PlanOccurrence &o : repeats.occurrences) {
        grid.placeEntry(o.Record, textBase);
        mark(grid, o);
    }
}

} // namespace vostrel
