#pragma once
// Bringing the calendar, which lives below every other window, up to the user: a
// left click on the tray icon or a second start of the program. The window then
// stays above the others for as long as it has the focus, and goes back below when
// it loses it (or when it never gets it).

#include <QObject>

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

    // How long a summoned window may wait for the focus before it goes back, and how
    // long it may be without it (a rebuild of the month hides it for a moment).
    static constexpr int kActivationWaitMs = 3000;
    static constexpr int kFocusLossGraceMs = 300;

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
};

} // namespace vostrel
