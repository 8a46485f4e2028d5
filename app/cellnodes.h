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

// A plan's entry: its record, state and image held as members, and the texts shown
// and spoken made from the record when first asked for. A crowded month places
// thousands of entries of which a cell shows a few lines: the others never make a
// text nor hold one.
class EntryItem : public QTreeWidgetItem {
public:
    EntryItem(const PlanRecord &record, int textBase, int imageIndex);

    const PlanRecord &record() const { return m_record; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    PlanRecord m_record;
    int m_textBase;
    int m_state = kPlanEntryState;
    int m_image;
    mutable QString m_shown; // the shown text once asked for; empty until then
};

inline PlanRecord NodeRecord(const QTreeWidgetItem *node)
{
    if (const auto *entry = dynamic_cast<const EntryItem *>(node))
        return entry->record();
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
