#pragma once
// The list of one day cell: a flat tree with the day node on top and the day's plan
// entries under it. All 37 share the main window's handlers.

#include <QTreeWidget>

namespace vostrel {

class CellTree : public QTreeWidget {
    Q_OBJECT
public:
    CellTree(int cell, QWidget *parent);

    int cell() const { return m_cell; }
    // Background and text colour of the list (the window colour and the cell's text colour).
    void setColors(const QColor &background, const QColor &text);
    // Scroll bars are off unless the user asked for them.
    void setScrollBarsShown(bool shown);

private:
    int m_cell;
};

} // namespace vostrel
