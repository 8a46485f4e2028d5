#pragma once
// Bringing the calendar, which lives below every other window, up to the user: a
// left click on the tray icon or a second start of the program. The window then
// stays above the others for as long as it has the focus, and goes back below when
// the program loses it (or when it never gets it). Its own dialogs and editors count
// as the calendar's: the calendar stays in front while the user works in them, and
// gets the focus back when one that it opened closes (a window manager may give it
// to another program's window, since the calendar is a tool window).

#include <QObject>
#include <QPointer>
#include <QWindow>

class QTimer;
class QWidget;

namespace vostrel {

class WindowSummoner : public QObject {
    Q_OBJECT
public:
    explicit WindowSummoner(QWidget *window);

    // Raises the window above the others and gives it the focus.
    void summon();
    // True from summon() until the window has lost the focus again.
    bool forward() const { return m_forward; }
    // The program's focus moved to `now`, one of its windows, or away from the
    // program when null.
    void focusWindowChanged(QWindow *now);

    // How long a summoned window may wait for the focus before it goes back, and how
    // long it may be without it (a rebuild of the month hides it for a moment).
    static constexpr int kActivationWaitMs = 3000;
    static constexpr int kFocusLossGraceMs = 300;
    // After a window of the calendar's closes, the time the window manager has to
    // give the focus to another of the program's windows.
    static constexpr int kReturnFocusDelayMs = 50;

signals:
    // The window went back below the others.
    void sentBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBelow(bool below);
    void sendBackUnlessActive();

    QWidget *m_window;
    QTimer *m_check;
    bool m_forward = false;
    bool m_programHasFocus = false;
    // The window that had the program's focus last.
    QPointer<QWindow> m_lastFocus;
    void returnFocus();
};

} // namespace vostrel
