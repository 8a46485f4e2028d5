#include "app/entrydelegate.h"

#include "app/cellnodes.h"
#include "i18n/texttable.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace vostrel {

namespace {

// Room left and right of the text inside its highlight.
constexpr int kTextMargin = 2;

} // namespace

EntryDelegate::EntryDelegate(std::function<EntryPaintState()> state, QObject *parent)
    : QStyledItemDelegate(parent), m_state(std::move(state))
{
}

bool EntryDelegate::isToday(const QModelIndex &index, const EntryPaintState &state) const
{
    const QString word = QString::fromStdString(Text(state.TextBase, TextId::Today));
    return !word.isEmpty() && index.data(Qt::DisplayRole).toString().contains(word);
}

QFont EntryDelegate::itemFont(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QFont font = option.font;
    if (index.data(kStateIndexRole).toInt() != kDayNodeState)
        return font;
    font.setBold(true);
    if (isToday(index, m_state())) {
        font.setUnderline(true);
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() + 1);
        else
            font.setPixelSize(font.pixelSize() + 1);
    }
    return font;
}

QColor EntryDelegate::itemColor(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const EntryPaintState state = m_state();
    if (index.data(kStateIndexRole).toInt() == kDayNodeState) {
        if (isToday(index, state))
            return ColorToQColor(state.FormColor ^ 0xFFFFFFu);
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        return option.state & QStyle::State_Selected ? option.palette.color(group, QPalette::HighlightedText)
                                                     : option.palette.color(group, QPalette::Text);
    }
    if (!index.data(kStateIndexRole).isValid()) {
        // Neither a day nor a plan: plain text as the list draws it.
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        return option.palette.color(group, option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text);
    }
    // A selected entry keeps the colour of its status.
    switch (index.data(kImageIndexRole).toInt()) {
    case kImageToDo:
        return ColorToQColor(state.WaitColor);
    case kImageInProgress:
        return ColorToQColor(state.DoingColor);
    default:
        // Done entries take the setting's value less one: white is drawn as 0xFFFFFE.
        return ColorToQColor(state.OverColor - 1);
    }
}

void EntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFont font = itemFont(option, index);
    const QFontMetrics metrics(font);
    const QString text = displayText(option, index);
    const QRect textRect
        = QRect(option.rect.left(), option.rect.top(), metrics.horizontalAdvance(text) + 2 * kTextMargin,
                option.rect.height())
              .intersected(option.rect);

    painter->save();
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(textRect, option.palette.brush(group, QPalette::Highlight));
    else if (m_state().ColourKey)
        // With the colour key on, the text stands on the list's own colour, which is keyed out.
        painter->fillRect(textRect, option.palette.brush(group, QPalette::Base));
    painter->setFont(font);
    painter->setPen(itemColor(option, index));
    painter->drawText(textRect.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
    painter->restore();
}

int EntryDelegate::roomFor(const QStyleOptionViewItem &option)
{
    // The part of the item's row that the cell shows: an item may be wider than its
    // list, which does not scroll.
    int right = option.rect.right();
    if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
        right = std::min(right, view->viewport()->width() - 1);
    return std::max(0, right - option.rect.left() + 1 - 2 * kTextMargin);
}

QString EntryDelegate::displayText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A text wider than its cell ends in an ellipsis: it neither runs to the cell's
    // edge and stops inside a character nor seems to go on into the next cell.
    const QString text = index.data(Qt::DisplayRole).toString();
    return QFontMetrics(itemFont(option, index)).elidedText(text, Qt::ElideRight, roomFor(option));
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    opt.font = itemFont(option, index);
    opt.fontMetrics = QFontMetrics(opt.font);
    return QStyledItemDelegate::sizeHint(opt, index);
}

} // namespace vostrel
