#include "app/windowsummoner.h"

#include "platform/windowstacking.h"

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
    m_programHasFocus = now != nullptr;
    if (!m_forward)
        return;
    if (m_programHasFocus)
        m_check->stop();
    else
        m_check->start(kFocusLossGraceMs);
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
    // The stays-below state of the native window, changed in place: changing the
    // widget's flags would hide and re-create the window.
    if (QWindow *native = m_window->windowHandle())
        native->setFlag(Qt::WindowStaysOnBottomHint, below);
    SetKeepAtBottomSuspended(m_window->winId(), !below);
}

} // namespace vostrel
