#include "app/cellnodes.h"

#include "app/monthview.h"
#include "app/spokentext.h"

namespace vostrel {

EntryItem::EntryItem(const PlanRecord &record, int textBase, int imageIndex)
    : m_record(record), m_textBase(textBase), m_image(imageIndex)
{
}

QVariant EntryItem::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case kRecordRole:
            return QVariant::fromValue(m_record);
        case kStateIndexRole:
            return m_state;
        case kImageIndexRole:
            return m_image;
        case Qt::DisplayRole:
        case Qt::EditRole: {
            // A text set on the entry wins over the one made from its record.
            const QVariant set = QTreeWidgetItem::data(column, role);
            if (set.isValid())
                return set;
            if (m_shown.isEmpty())
                m_shown = EntryText(m_record, m_textBase);
            return m_shown;
        }
        case Qt::AccessibleTextRole: {
            const QVariant set = QTreeWidgetItem::data(column, role);
            return set.isValid() ? set : QVariant(EntrySpokenText(m_textBase, m_record));
        }
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void EntryItem::setData(int column, int role, const QVariant &value)
{
    if (column == 0) {
        switch (role) {
        case kRecordRole:
            m_record = value.value<PlanRecord>();
            m_shown.clear();
            emitDataChanged();
            return;
        case kStateIndexRole:
            m_state = value.toInt();
            emitDataChanged();
            return;
        case kImageIndexRole:
            m_image = value.toInt();
            emitDataChanged();
            return;
        default:
            break;
        }
    }
    QTreeWidgetItem::setData(column, role, value);
}

} // namespace vostrel
