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

    // A cell that cannot show all its nodes says so on its last visible line: "+N",
    // N the nodes below that line, in the cell's font and the done colour. Off for
    // a list that scrolls (the full-screen cell).
    struct Overflow {
        int hidden = 0; // nodes that are not shown; 0 when all fit
        QRect line;     // where "+N" stands, in viewport coordinates; may be empty
    };
    Overflow overflow() const;
    void setOverflowLineEnabled(bool on);
    bool overflowLineEnabled() const { return m_overflowLine; }
    void setOverflowColorSource(std::function<QColor()> color);
    // True when a point of the viewport lies on the "+N" line.
    bool isOnOverflowLine(const QPoint &viewportPos) const;
    // The hover hint: the day's own hint and, when the entries do not all fit, the
    // first of them.
    QString hintText() const;

    // The keyboard's frame around the cell: a dotted line in the cell's own text
    // colour, so that the designed colours stay as they are.
    void setFocusFrameShown(bool shown);
    bool focusFrameShown() const { return m_focusFrame; }

    // Called whenever the cell's nodes change, to keep what screen readers are told
    // about the day and its plans in step.
    void setSpokenTextUpdater(std::function<void(CellTree &)> updater);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    int m_cell;
    BackgroundPainter m_backgroundPainter;
    bool m_overflowLine = true;
    std::function<QColor()> m_overflowColor;
    bool m_focusFrame = false;
    std::function<void(CellTree &)> m_spokenTexts;
    bool m_updatingSpokenTexts = false;
    void updateSpokenTexts();
    void paintOverflowLine();
};

} // namespace vostrel
