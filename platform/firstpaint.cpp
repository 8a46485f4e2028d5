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
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget *window, const QString &path) : QObject(window), m_window(window), m_path(path)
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
                QTimer::singleShot(0, this, [this] { finish(); });
            }
        }
        return false;
    }

private:
    void finish()
    {
        const long long painted = monotonicMicroseconds();
        QCoreApplication::instance()->removeEventFilter(this);
        QFile out(m_path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(QByteArray("map ") + QByteArray::number(m_mapped < 0 ? painted : m_mapped) + '\n');
            out.write(QByteArray("paint ") + QByteArray::number(painted) + '\n');
        }
        deleteLater();
    }

    QWidget *m_window;
    QString m_path;
    long long m_mapped = -1;
    bool m_painting = false;
};

} // namespace

void MarkFirstPaintIfAsked(QWidget *window)
{
    const QString path = qEnvironmentVariable("VOSTREL_FIRST_PAINT_MARK");
    if (path.isEmpty() || !window)
        return;
    new FirstPaintWatch(window, path);
}

} // namespace vostrel
