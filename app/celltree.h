#pragma once
// The list of one day cell: a flat tree with the day node on top and the day's plan
// entries under it. All 37 share the main window's handlers.

#include <QTreeWidget>

#include <functional>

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

    // Called when the list starts painting, after its background colour and before
    // its nodes: the window paints what the cell shows through. The nodes are drawn
    // by the item delegate, on top and apart from this.
    using BackgroundPainter = std::function<void(CellTree *tree, QPainter &canvas, const QRect &area)>;
    void setBackgroundPainter(BackgroundPainter painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_cell;
    BackgroundPainter m_backgroundPainter;
};

} // namespace vostrel
