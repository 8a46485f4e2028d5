#pragma once
// Which display platform the program runs on, and what its window can do there.
//
// The calendar's window options (lying below every other window, a colour key that
// lets clicks fall through, no task-bar button, a place of its own and dragging it,
// translucency) need the X11 protocols; a Wayland session's core protocols give a
// client none of them. So on Wayland the program runs through XWayland when the
// session offers it, and only without it as a native Wayland window, with those
// options switched off.

#include <QByteArray>
#include <QString>

namespace vostrel {

struct SessionEnvironment {
    QByteArray qpaPlatform;    // QT_QPA_PLATFORM: the user's own choice, kept
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    QByteArray x11Display;     // DISPLAY: set by the session when XWayland is there
};

// The platform to ask the toolkit for: "xcb" on a Wayland session with XWayland,
// unless the user named one; empty to leave the toolkit's own choice.
QByteArray ChooseQpaPlatform(const SessionEnvironment &env);

// Reads the environment and sets QT_QPA_PLATFORM accordingly; call before the
// application object is made. Returns the platform set, or empty.
QByteArray PreferXcbOnWayland();

// Whether the window options that need X11 (or Windows) work on a platform, by its
// toolkit name ("xcb", "wayland", "wayland-egl", "offscreen", ...).
bool DesktopWindowOptionsAvailable(const QString &platformName);

} // namespace vostrel
