#include "platform/sessionplatform.h"

#include <QString>
#include <QtGlobal>

namespace vostrel {

QByteArray ChooseQpaPlatform(const SessionEnvironment &env)
{
    if (!env.qpaPlatform.isEmpty())
        return {};
    const bool wayland = !env.waylandDisplay.isEmpty() || env.sessionType == "wayland";
    if (wayland && !env.x11Display.isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

QByteArray PreferXcbOnWayland()
{
    SessionEnvironment env;
    env.qpaPlatform = qgetenv("QT_QPA_PLATFORM");
    env.waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    env.sessionType = qgetenv("XDG_SESSION_TYPE");
    env.x11Display = qgetenv("DISPLAY");
    const QByteArray platform = ChooseQpaPlatform(env);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    return platform;
}

bool DesktopWindowOptionsAvailable(const QString &platformName)
{
    return !platformName.startsWith(QLatin1String("wayland"));
}

} // namespace vostrel
