// The display platform chosen on each kind of session.
#include "platform/sessionplatform.h"

#include <gtest/gtest.h>

using namespace vostrel;

TEST(SessionPlatform, XWaylandWhenTheSessionOffersIt)
{
    struct Row {
        const char *what;
        SessionEnvironment env;
        const char *expected;
    };
    const Row rows[] = {
        {"X11 session", {"", "", "x11", ":0"}, ""},
        {"Wayland with XWayland", {"", "wayland-0", "wayland", ":0"}, "xcb"},
        {"Wayland socket only, with XWayland", {"", "wayland-0", "", ":1"}, "xcb"},
        {"session type only, with XWayland", {"", "", "wayland", ":1"}, "xcb"},
        {"Wayland without XWayland: a native window", {"", "wayland-0", "wayland", ""}, ""},
        {"the user's own choice stays", {"wayland", "wayland-0", "wayland", ":0"}, ""},
        {"no session at all", {"", "", "", ""}, ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ChooseQpaPlatform(r.env), QByteArray(r.expected)) << r.what;
}

TEST(SessionPlatform, WindowOptionsOffOnlyOnNativeWayland)
{
    for (const char *name : {"xcb", "offscreen", "windows", "minimal"})
        EXPECT_TRUE(DesktopWindowOptionsAvailable(QString::fromLatin1(name))) << name;
    for (const char *name : {"wayland", "wayland-egl", "wayland-xcomposite-glx"})
        EXPECT_FALSE(DesktopWindowOptionsAvailable(QString::fromLatin1(name))) << name;
}
