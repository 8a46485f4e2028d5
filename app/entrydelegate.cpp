#include "app/entrydelegate.h"

#include "app/cellnodes.h"
#include "i18n/texttable.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace vostrel {

namespace {

// Room left and right of the text inside its highlight.
constexpr int kTextMargin = 2;

// The mark of a repeating plan's entry: a small open circle with an arrowhead, drawn
// rather than taken from a font, so that it looks the same in every language.
int repeatMarkWidth(const QFontMetrics &metrics)
{
    return metrics.ascent() * 4 / 5 + 4;
}

void drawRepeatMark(QPainter *painter, const QRect &area, const QFontMetrics &metrics, const QColor &color)
{
    const int size = std::max(5, metrics.ascent() * 4 / 5);
    const QRectF circle(area.left() + 1, area.top() + (metrics.ascent() - size) / 2.0 + 1, size, size);
    QPen pen(color, std::max(1.0, size / 7.0));
    pen.setCapStyle(Qt::FlatCap);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // From one o'clock round to eleven, leaving a gap at the top for the arrow.
    painter->drawArc(circle, 60 * 16, 300 * 16);
    const QPointF tip(circle.center().x() + size / 4.0, circle.top());
    const double head = std::max(2.0, size / 3.0);
    painter->setBrush(color);
    painter->setPen(Qt::NoPen);
    painter->drawPolygon(QPolygonF{tip + QPointF(head / 2, 0), tip + QPointF(-head / 2, -head / 2),
                                   tip + QPointF(-head / 2, head / 2)});
}

bool isRepeating(const QModelIndex &index)
{
    return index.data(kOccurrenceDayRole).isValid();
}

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
    const int markWidth = isRepeating(index) ? repeatMarkWidth(metrics) : 0;
    const QRect textRect = QRect(option.rect.left(), option.rect.top(),
                                 metrics.horizontalAdvance(text) + 2 * kTextMargin + markWidth, option.rect.height())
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
    const QColor color = itemColor(option, index);
    painter->drawText(textRect.adjusted(kTextMargin + markWidth, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    if (markWidth > 0)
        drawRepeatMark(painter, textRect.adjusted(kTextMargin, 0, 0, 0), metrics, color);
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
    const QFontMetrics metrics(itemFont(option, index));
    const int mark = isRepeating(index) ? repeatMarkWidth(metrics) : 0;
    return metrics.elidedText(text, Qt::ElideRight, roomFor(option) - mark);
}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    opt.font = itemFont(option, index);
    opt.fontMetrics = QFontMetrics(opt.font);
    QSize size = QStyledItemDelegate::sizeHint(opt, index);
    if (isRepeating(index))
        size.rwidth() += repeatMarkWidth(opt.fontMetrics);
    return size;
}

} // namespace vostrel
