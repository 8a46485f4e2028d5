#include "platform/firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <time.h>

namespace vostrel {

namespace {

long long monotonicMicroseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Sees every event of the application: the expose of the window's native window, and
// the paint events of the window and its children. One paint pass paints every dirty
// widget of the window and flushes it to the screen before control returns to the
// event loop, so a zero timer started at the first paint event fires once the first
// frame is on the screen.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget *window, std::function<void(long long mapped)> then)
        : QObject(window), m_window(window), m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_mapped < 0) {
            auto *w = qobject_cast<QWindow *>(watched);
            if (w && w->isExposed() && m_window->windowHandle() == w)
                m_mapped = monotonicMicroseconds();
        } else if (event->type() == QEvent::Paint && !m_painting) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window) {
                m_painting = true;
                QTimer::singleShot(0, this, [this] {
                    QCoreApplication::instance()->removeEventFilter(this);
                    m_then(m_mapped);
                    deleteLater();
                });
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void(long long)> m_then;
    long long m_mapped = -1;
    bool m_painting = false;
};

} // namespace

void AfterFirstFrame(QWidget *window, std::function<void()> then)
{
    if (window && then)
        new FirstFrameWatch(window, [then = std::move(then)](long long) { then(); });
}

void MarkFirstPaintIfAsked(QWidget *window)
{
    const QString path = qEnvironmentVariable("VOSTREL_FIRST_PAINT_MARK");
    if (path.isEmpty() || !window)
        return;
    new FirstFrameWatch(window, [path](long long mapped) {
        const long long painted = monotonicMicroseconds();
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(QByteArray("map ") + QByteArray::number(mapped < 0 ? painted : mapped) + '\n');
            out.write(QByteArray("paint ") + QByteArray::number(painted) + '\n');
        }
    });
}

} // namespace vostrel
