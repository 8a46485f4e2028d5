#include "platform/displayflush.h"

#include <QGuiApplication>

#if defined(VOSTREL_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace vostrel {

void FlushDisplay()
{
#if defined(VOSTREL_HAVE_XCB) && QT_CONFIG(xcb)
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
#endif
}

} // namespace vostrel
