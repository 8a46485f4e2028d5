#pragma once
// Dragging the main window by its panels and cells: a press starts a drag, every move
// while it lasts moves the window by the pointer's distance from the press, and the
// release, a double click, the drag option or Timer1 ends it. Timer1 ends a drag
// 5 s after the press that started it, so a release the window never saw (the
// button let go over another program) cannot leave the window stuck to the pointer.
//
// The window keeps one; its three mouse handlers and Timer1Timer hand the drag part
// to it.

#include <QObject>
#include <QPoint>

class QTimer;
class QWidget;

namespace vostrel {

class WindowDrag : public QObject {
public:
    // `window` is what moves; `timer` is the window's Timer1, which this drives.
    WindowDrag(QWidget &window, QTimer &timer);

    bool active() const { return m_active; }
    // Where the drag's press was, in the coordinates of the control pressed.
    QPoint start() const { return m_start; }

    // A press at `at` starts a drag (a press during one starts it anew from `at`).
    void press(const QPoint &at);
    // The pointer at `at` in the same control: the window follows while a drag lasts.
    void move(const QPoint &at);
    // Ends the drag (the button let go, a double click, the drag option); true when
    // one was going on. Timer1 runs on: it belongs to the press that started it.
    bool end();
    // Timer1 has run out: the drag ends and the timer stops.
    void expire();

private:
    QWidget &m_window;
    QTimer &m_timer;
    bool m_active = false;
    QPoint m_start;
};

} // namespace vostrel
