#include "app/windowsummoner.h"

#include "platform/windowstacking.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vostrel {

WindowSummoner::WindowSummoner(QWidget *window) : QObject(window), m_window(window), m_check(new QTimer(this))
{
    m_check->setSingleShot(true);
    connect(m_check, &QTimer::timeout, this, &WindowSummoner::sendBackUnlessActive);
    m_programHasFocus = QGuiApplication::focusWindow() != nullptr;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowSummoner::focusWindowChanged);
    window->installEventFilter(this);
}

void WindowSummoner::summon()
{
    m_forward = true;
    setBelow(false);
    if (m_window->isMinimized())
        m_window->showNormal();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // A window manager may refuse the focus; then the window does not stay in the way.
    m_check->start(kActivationWaitMs);
}

void WindowSummoner::focusWindowChanged(QWindow *now)
{
    QWindow *calendar = m_window->windowHandle();
    if (now && calendar && now != calendar && m_lastFocus == calendar) {
        // A window the calendar opened: when it goes, the focus comes back (Qt does
        // not report the focus leaving a window that was closed).
        auto comeBack = [this] { QTimer::singleShot(kReturnFocusDelayMs, this, &WindowSummoner::returnFocus); };
        connect(now, &QWindow::visibleChanged, this, [comeBack](bool visible) {
            if (!visible)
                comeBack();
        });
        connect(now, &QObject::destroyed, this, comeBack);
    }
    if (now)
        m_lastFocus = now;
    m_programHasFocus = now != nullptr;
    if (!m_forward)
        return;
    if (m_programHasFocus)
        m_check->stop();
    else
        m_check->start(kFocusLossGraceMs);
}

void WindowSummoner::returnFocus()
{
    // Unless another window of the program took it over.
    QWindow *focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    if (m_window->isVisible())
        m_window->activateWindow();
}

void WindowSummoner::sendBackUnlessActive()
{
    if (!m_forward || (m_window->isVisible() && m_programHasFocus))
        return;
    m_forward = false;
    setBelow(true);
    m_window->lower();
    emit sentBack();
}

void WindowSummoner::setBelow(bool below)
{
    // The window manager's state only: changing the window's flags would make Qt
    // re-create the native window at its next show.
    SetStaysBelow(m_window->winId(), below);
    SetKeepAtBottomSuspended(m_window->winId(), !below);
}

bool WindowSummoner::eventFilter(QObject *, QEvent *event)
{
    // Shown again while forward (a rebuild of the month hides it for a moment): Qt
    // maps it with its stays-below state, which goes again.
    if (event->type() == QEvent::Show && m_forward) {
        setBelow(false);
        m_window->raise();
    }
    return false;
}

} // namespace vostrel
