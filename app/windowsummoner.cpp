#include "app/windowsummoner.h"

#include "platform/windowstacking.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vostrel {

WindowSummoner::WindowSummoner(QWidget *window) : QObject(window), m_window(window), m_check(new QTimer(this))
{
    m_check->setSingleShot(true);
    connect(m_check, &QTimer::timeout, this, &WindowSummoner::sendBackUnlessActive);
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

bool WindowSummoner::eventFilter(QObject *, QEvent *event)
{
    if (!m_forward)
        return false;
    if (event->type() == QEvent::WindowActivate)
        m_check->stop();
    else if (event->type() == QEvent::WindowDeactivate)
        m_check->start(kFocusLossGraceMs);
    return false;
}

void WindowSummoner::sendBackUnlessActive()
{
    if (!m_forward || (m_window->isVisible() && m_window->isActiveWindow()))
        return;
    m_forward = false;
    setBelow(true);
    m_window->lower();
    emit sentBack();
}

void WindowSummoner::setBelow(bool below)
{
    // The stays-below state of the native window, changed in place: changing the
    // widget's flags would hide and re-create the window.
    if (QWindow *native = m_window->windowHandle())
        native->setFlag(Qt::WindowStaysOnBottomHint, below);
    SetKeepAtBottomSuspended(m_window->winId(), !below);
}

} // namespace vostrel
