#pragma once
// How the nodes of a cell list are drawn: plan entries in the colour of their
// status, day captions in bold, today's caption underlined, one point larger and in
// the complement of the window colour. Only the text (and the highlight behind a
// selected one) is drawn here; the cell's background is left as it is.

#include "settings/colortext.h"

#include <QStyledItemDelegate>

#include <functional>

namespace vostrel {

// What the drawing depends on, read afresh for every item.
struct EntryPaintState {
    ColorValue WaitColor = clRed;
    ColorValue DoingColor = clYellow;
    ColorValue OverColor = clWhite;
    ColorValue FormColor = 0xFF8000;
    bool ColourKey = false; // the window colour is keyed out
    int TextBase = 10000;
};

class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(std::function<EntryPaintState()> state, QObject *parent);

    // Font and text colour of a node; the option carries the list's own font and
    // palette and the selection state.
    QFont itemFont(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QColor itemColor(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The text drawn for a node: the whole text, or as much as the cell shows followed
    // by an ellipsis.
    QString displayText(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Width of the text area of an item in the visible part of its cell.
    static int roomFor(const QStyleOptionViewItem &option);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool isToday(const QModelIndex &index, const EntryPaintState &state) const;

    std::function<EntryPaintState()> m_state;
};

} // namespace vostrel
