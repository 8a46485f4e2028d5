#include "app/windowbounds.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vostrel {

QSize BoundedWindowSize(QSize wanted, QSize screensExtent, QSize minimum)
{
    const int maxW = std::max(minimum.width(), screensExtent.width());
    const int maxH = std::max(minimum.height(), screensExtent.height());
    return {std::clamp(wanted.width(), minimum.width(), maxW),
            std::clamp(wanted.height(), minimum.height(), maxH)};
}

QPoint PlacedOnScreens(const QRect &window, const QList<QRect> &screens, const QRect &primary)
{
    for (const QRect &screen : screens) {
        const QRect seen = window.intersected(screen);
        if (seen.width() >= std::min(kMinimumVisible, window.width())
            && seen.height() >= std::min(kMinimumVisible, window.height()) && !seen.isEmpty())
            return window.topLeft();
    }
    return primary.topLeft();
}

namespace {

QSize screensExtent()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->virtualGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void applyBounds(QWidget *window)
{
    window->setMinimumSize(kMinimumWindowSize);
    const QSize extent = BoundedWindowSize(screensExtent(), screensExtent());
    window->setMaximumSize(extent);
}

} // namespace

void BoundWindowToScreens(QWidget *window)
{
    applyBounds(window);
    QPointer<QWidget> w(window);
    auto follow = [w] {
        if (!w)
            return;
        applyBounds(w);
        KeepOnScreens(w);
    };
    // Once per window: a second call only sets the sizes again.
    if (window->property("vostrelBoundToScreens").toBool())
        return;
    window->setProperty("vostrelBoundToScreens", true);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, window, follow);
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, window, follow);
    if (QScreen *primary = QGuiApplication::primaryScreen())
        QObject::connect(primary, &QScreen::virtualGeometryChanged, window, follow);
}

void KeepOnScreens(QWidget *window)
{
    QList<QRect> screens;
    for (QScreen *s : QGuiApplication::screens())
        screens << s->geometry();
    QScreen *primary = QGuiApplication::primaryScreen();
    if (screens.isEmpty() || !primary)
        return;
    const QPoint at = PlacedOnScreens(window->frameGeometry(), screens, primary->geometry());
    if (at != window->frameGeometry().topLeft())
        window->move(at);
}

} // namespace vostrel
