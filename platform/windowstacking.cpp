#include "platform/windowstacking.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QSet>

#if defined(VOSTREL_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <cstdlib>

namespace vostrel {

#if defined(VOSTREL_HAVE_XCB) && QT_CONFIG(xcb)

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : XCB_NONE;
}

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The window named by _NET_SUPPORTING_WM_CHECK on w, or none.
xcb_window_t supportingWmCheck(xcb_connection_t *c, xcb_window_t w, xcb_atom_t check)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t result = XCB_NONE;
    if (r && r->type == xcb_atom_t(XCB_ATOM_WINDOW) && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        result = *static_cast<xcb_window_t *>(xcb_get_property_value(r));
    std::free(r);
    return result;
}

bool wmRunning(xcb_connection_t *c)
{
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const xcb_window_t child = supportingWmCheck(c, rootOf(c), check);
    // A manager that died leaves the root property behind; its check window is gone.
    return child != XCB_NONE && supportingWmCheck(c, child, check) == child;
}

void lower(xcb_connection_t *c, xcb_window_t w)
{
    const uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(c);
}

class BottomKeeper : public QAbstractNativeEventFilter {
public:
    QSet<xcb_window_t> windows;
    QSet<xcb_window_t> suspended;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t w = XCB_NONE;
        switch (ev->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            w = reinterpret_cast<const xcb_map_notify_event_t *>(ev)->window;
            break;
        case XCB_CONFIGURE_NOTIFY: {
            // A sibling below means the window was raised off the bottom.
            const auto *c = reinterpret_cast<const xcb_configure_notify_event_t *>(ev);
            if (c->above_sibling != XCB_NONE)
                w = c->window;
            break;
        }
        default:
            break;
        }
        if (w != XCB_NONE && windows.contains(w) && !suspended.contains(w))
            LowerWithoutWindowManager(w);
        return false; // the toolkit still sees every event
    }
};

BottomKeeper *keeper()
{
    static BottomKeeper *k = nullptr;
    if (!k && qGuiApp) {
        k = new BottomKeeper;
        qGuiApp->installNativeEventFilter(k);
    }
    return k;
}

} // namespace

void KeepWindowAtBottom(quintptr nativeId)
{
    if (!connection() || nativeId == 0)
        return;
    if (BottomKeeper *k = keeper())
        k->windows.insert(static_cast<xcb_window_t>(nativeId));
}

void SetKeepAtBottomSuspended(quintptr nativeId, bool on)
{
    if (!connection() || nativeId == 0)
        return;
    if (BottomKeeper *k = keeper()) {
        if (on)
            k->suspended.insert(static_cast<xcb_window_t>(nativeId));
        else
            k->suspended.remove(static_cast<xcb_window_t>(nativeId));
    }
}

void SetStaysBelow(quintptr nativeId, bool below)
{
    xcb_connection_t *c = connection();
    if (!c || nativeId == 0 || !wmRunning(c))
        return;
    // EWMH: a _NET_WM_STATE client message to the root, 1 add, 0 remove; source 1, an
    // application.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = static_cast<xcb_window_t>(nativeId);
    ev.type = internAtom(c, "_NET_WM_STATE");
    ev.data.data32[0] = below ? 1 : 0;
    ev.data.data32[1] = internAtom(c, "_NET_WM_STATE_BELOW");
    ev.data.data32[2] = 0;
    ev.data.data32[3] = 1;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
}

bool LowerWithoutWindowManager(quintptr nativeId)
{
    xcb_connection_t *c = connection();
    if (!c || nativeId == 0 || wmRunning(c))
        return false;
    lower(c, static_cast<xcb_window_t>(nativeId));
    return true;
}

bool WindowManagerRunning()
{
    xcb_connection_t *c = connection();
    return c && wmRunning(c);
}

#else

void KeepWindowAtBottom(quintptr) {}
void SetKeepAtBottomSuspended(quintptr, bool) {}
void SetStaysBelow(quintptr, bool) {}
bool LowerWithoutWindowManager(quintptr) { return false; }
bool WindowManagerRunning() { return false; }

#endif

} // namespace vostrel
