#include "app/windowdrag.h"

#include <QTimer>
#include <QWidget>

namespace vostrel {

WindowDrag::WindowDrag(QWidget &window, QTimer &timer) : QObject(&window), m_window(window), m_timer(timer)
{
    // A held drag ends 5000 ms after its press, not up to 5 % later as a coarse timer would.
    m_timer.setTimerType(Qt::PreciseTimer);
}

void WindowDrag::press(const QPoint &at)
{
    m_active = true;
    if (!m_timer.isActive()) // a drag ends 5 s after the press that started the timer
        m_timer.start();
    m_start = at;
}

void WindowDrag::move(const QPoint &at)
{
    if (m_active)
        m_window.move(m_window.pos() + at - m_start);
}

bool WindowDrag::end()
{
    const bool was = m_active;
    m_active = false;
    return was;
}

void WindowDrag::expire()
{
    m_active = false;
    m_timer.stop();
}

} // namespace vostrel
