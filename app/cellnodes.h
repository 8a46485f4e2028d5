#pragma once
// Nodes of a cell list: one day node on top, the day's plan entries under it. Each
// node carries its own copy of a PlanRecord, a state index and an image index.

#include "storage/plans.h"

#include <QMetaType>
#include <QTreeWidgetItem>

Q_DECLARE_METATYPE(vostrel::PlanRecord)

namespace vostrel {

inline constexpr int kRecordRole = Qt::UserRole + 1;
inline constexpr int kStateIndexRole = Qt::UserRole + 2;
inline constexpr int kImageIndexRole = Qt::UserRole + 3;
// Entries of repeating plans: the day the rule gives the occurrence (absent on
// entries of plans that do not repeat).
inline constexpr int kOccurrenceDayRole = Qt::UserRole + 4;

inline constexpr int kDayNodeState = -1;  // the day node
inline constexpr int kPlanEntryState = 3; // a plan entry
inline constexpr int kImageToDo = 10;
inline constexpr int kImageInProgress = 11;
inline constexpr int kImageDone = 12;

inline PlanRecord NodeRecord(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kRecordRole).value<PlanRecord>() : PlanRecord{};
}
inline void SetNodeRecord(QTreeWidgetItem *node, const PlanRecord &record)
{
    node->setData(0, kRecordRole, QVariant::fromValue(record));
}
inline int NodeStateIndex(const QTreeWidgetItem *node)
{
    return node->data(0, kStateIndexRole).toInt();
}
inline void SetNodeStateIndex(QTreeWidgetItem *node, int state)
{
    node->setData(0, kStateIndexRole, state);
}
inline int NodeImageIndex(const QTreeWidgetItem *node)
{
    return node->data(0, kImageIndexRole).toInt();
}
inline void SetNodeImageIndex(QTreeWidgetItem *node, int image)
{
    node->setData(0, kImageIndexRole, image);
}
inline bool IsDayNode(const QTreeWidgetItem *node)
{
    return node && NodeStateIndex(node) == kDayNodeState;
}

} // namespace vostrel
