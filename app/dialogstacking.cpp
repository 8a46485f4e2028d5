#include "app/dialogstacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vostrel {

namespace {

bool staysBelow(const QWindow *w)
{
    return w && (w->flags() & Qt::WindowStaysOnBottomHint);
}

// Dialogs and plain windows; not menus, tool tips, notices or the calendar itself.
bool isDialogLike(const QWidget *w)
{
    if (!w->isWindow() || (w->windowFlags() & Qt::WindowStaysOnBottomHint))
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Dialog || type == Qt::Window || type == Qt::Sheet;
}

class DialogStacking : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show comes before the native window is mapped, so the window manager never
        // sees the tie to the calendar.
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!isDialogLike(w))
            return false;
        if (QWindow *handle = w->windowHandle(); handle && staysBelow(handle->transientParent()))
            handle->setTransientParent(nullptr);
        // Activation waits for the map when the window is not mapped yet.
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, w, [guard] {
            if (guard && guard->isVisible()) {
                guard->raise();
                guard->activateWindow();
            }
        });
        return false;
    }
};

} // namespace

void KeepDialogsAboveDesktop()
{
    static QPointer<DialogStacking> filter;
    if (!qApp || filter)
        return;
    filter = new DialogStacking(qApp);
    qApp->installEventFilter(filter);
}

} // namespace vostrel
