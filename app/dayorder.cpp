#include "app/dayorder.h"

#include "app/cellnodes.h"

#include <algorithm>

namespace vostrel {

int StatusGroup(int status)
{
    return std::clamp(status, int(PlanStatus::ToDo), int(PlanStatus::Done));
}

void SortDayEntries(QTreeWidgetItem *day)
{
    if (!day || day->childCount() < 2)
        return;
    struct Keyed {
        int group;
        double begin;
        QTreeWidgetItem *node;
    };
    QList<Keyed> keyed;
    for (QTreeWidgetItem *node : day->takeChildren()) {
        const PlanRecord r = NodeRecord(node);
        keyed.append({StatusGroup(r.Status), r.BeginDate, node});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return a.group != b.group ? a.group < b.group : a.begin < b.begin;
    });
    QList<QTreeWidgetItem *> nodes;
    for (const Keyed &k : keyed)
        nodes.append(k.node);
    day->addChildren(nodes);
}

} // namespace vostrel
