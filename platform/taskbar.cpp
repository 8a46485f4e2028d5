#include "platform/taskbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb) && defined(VOSTREL_HAVE_XCB)
#define VOSTREL_X11_TASKBAR 1
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace vostrel {

namespace {

#ifdef VOSTREL_X11_TASKBAR

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

struct SkipAtoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skips[2] = {XCB_ATOM_NONE, XCB_ATOM_NONE};
    bool valid() const
    {
        return state != XCB_ATOM_NONE && skips[0] != XCB_ATOM_NONE && skips[1] != XCB_ATOM_NONE;
    }
};

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

const SkipAtoms &skipAtoms(xcb_connection_t *c)
{
    static SkipAtoms atoms;
    if (!atoms.valid()) {
        atoms.state = internAtom(c, "_NET_WM_STATE");
        atoms.skips[0] = internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR");
        atoms.skips[1] = internAtom(c, "_NET_WM_STATE_SKIP_PAGER");
    }
    return atoms;
}

std::vector<xcb_atom_t> readStates(xcb_connection_t *c, xcb_window_t win, xcb_atom_t state)
{
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return atoms;
}

bool hasSkipStates(const std::vector<xcb_atom_t> &states, const SkipAtoms &a)
{
    return std::find(states.begin(), states.end(), a.skips[0]) != states.end()
        && std::find(states.begin(), states.end(), a.skips[1]) != states.end();
}

// Asks the window manager to add both states to a mapped window, as the desktop
// conventions require (the manager owns the property of a mapped window).
void requestSkipStates(xcb_connection_t *c, xcb_window_t win, const SkipAtoms &a)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = win;
    ev.type = a.state;
    ev.data.data32[0] = 1; // add
    ev.data.data32[1] = a.skips[0];
    ev.data.data32[2] = a.skips[1];
    ev.data.data32[3] = 1; // from an application
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
}

// Before the window is mapped the property is written directly; the toolkit keeps
// what it finds there when it maps the window, and the manager reads it at the map.
void writeSkipStates(xcb_connection_t *c, xcb_window_t win, const SkipAtoms &a)
{
    std::vector<xcb_atom_t> atoms = readStates(c, win, a.state);
    for (xcb_atom_t skip : a.skips) {
        if (std::find(atoms.begin(), atoms.end(), skip) == atoms.end())
            atoms.push_back(skip);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, a.state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
}

// A window manager removes the states of a window it unmaps (every month change hides
// and shows the calendar) and may drop them on other changes; the property is also
// rewritten by the toolkit on a hide and show, racing with the manager. So each
// window that must stay off the task bar is watched: whenever it is mapped, or its
// states change while it is mapped, and a skip state is missing, the manager is
// asked again. A manager that refuses changes nothing, so this cannot loop; a
// bound per mapping keeps a manager that keeps removing them from a tug of war.
class SkipKeeper : public QAbstractNativeEventFilter {
public:
    struct Watched {
        bool mapped = false;
        int requests = 0;
    };
    QHash<xcb_window_t, Watched> windows;
    static constexpr int kRequestsPerMapping = 20;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *ev = static_cast<const xcb_generic_event_t *>(message);
        xcb_window_t win = XCB_NONE;
        switch (ev->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            win = reinterpret_cast<const xcb_map_notify_event_t *>(ev)->window;
            if (auto it = windows.find(win); it != windows.end()) {
                it->mapped = true;
                it->requests = 0;
            }
            break;
        case XCB_UNMAP_NOTIFY:
            win = reinterpret_cast<const xcb_unmap_notify_event_t *>(ev)->window;
            if (auto it = windows.find(win); it != windows.end())
                it->mapped = false;
            return false;
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(ev);
            xcb_connection_t *c = connection();
            if (!c || p->atom != skipAtoms(c).state)
                return false;
            win = p->window;
            break;
        }
        default:
            return false;
        }
        auto it = windows.find(win);
        if (it == windows.end() || !it->mapped || it->requests >= kRequestsPerMapping)
            return false;
        xcb_connection_t *c = connection();
        const SkipAtoms &a = skipAtoms(c);
        if (!a.valid() || hasSkipStates(readStates(c, win, a.state), a))
            return false;
        ++it->requests;
        requestSkipStates(c, win, a);
        xcb_flush(c);
        return false; // the toolkit still sees every event
    }
};

SkipKeeper *keeper()
{
    static SkipKeeper *k = nullptr;
    if (!k && qGuiApp) {
        k = new SkipKeeper;
        qGuiApp->installNativeEventFilter(k);
    }
    return k;
}

// Adds the two skip states to a window now and keeps them on it.
bool addSkipStates(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const SkipAtoms &a = skipAtoms(c);
    if (!a.valid())
        return false;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const bool mapped = window->testAttribute(Qt::WA_Mapped);
    if (SkipKeeper *k = keeper()) {
        SkipKeeper::Watched &w = k->windows[win];
        w.mapped = mapped;
    }
    if (mapped)
        requestSkipStates(c, win, a);
    else
        writeSkipStates(c, win, a);
    xcb_flush(c);
    return true;
}

// Writes the states again whenever the window is about to be mapped (a window whose
// native window was made anew is watched from then on).
class SkipOnShow : public QObject {
public:
    explicit SkipOnShow(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            addSkipStates(static_cast<QWidget *>(watched));
        return false;
    }
};

#endif

} // namespace

bool HideFromTaskBar(QWidget *window)
{
    if (!window->isWindow())
        return false;
    // The tool-window type: no task-bar button on Windows, the utility type on X11.
    // Changing the flags of a shown window would recreate it, so only an unshown
    // window that lacks the type gets it here.
    if (!(window->windowFlags() & Qt::Tool) && !window->isVisible())
        window->setWindowFlags(window->windowFlags() | Qt::Tool);
#ifdef VOSTREL_X11_TASKBAR
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    // Once per window. (A lookup by type would find any child: the watcher has no
    // meta-object of its own.)
    if (!window->property("vostrelSkipOnShow").toBool()) {
        window->setProperty("vostrelSkipOnShow", true);
        new SkipOnShow(window);
    }
    return addSkipStates(window);
#else
    return false;
#endif
}

} // namespace vostrel
