#include "platform/taskbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb) && defined(VOSTREL_HAVE_XCB)
#define VOSTREL_X11_TASKBAR 1
#include <xcb/xcb.h>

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

// Adds the two skip states to a window. Before the window is mapped the property is
// written directly (the toolkit keeps what it finds there when it maps the window);
// a mapped window asks the window manager, as the desktop conventions require.
bool addSkipStates(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return false;
    xcb_connection_t *c = x11->connection();
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(c, "_NET_WM_STATE");
    const xcb_atom_t skips[] = {internAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                internAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skips[0] == XCB_ATOM_NONE || skips[1] == XCB_ATOM_NONE)
        return false;

    if (window->testAttribute(Qt::WA_Mapped)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = win;
        ev.type = state;
        ev.data.data32[0] = 1; // add
        ev.data.data32[1] = skips[0];
        ev.data.data32[2] = skips[1];
        ev.data.data32[3] = 1; // from an application
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ev));
    } else {
        std::vector<xcb_atom_t> atoms;
        const auto cookie = xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 1024);
        if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
            if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
                const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
                atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        for (xcb_atom_t skip : skips) {
            if (std::find(atoms.begin(), atoms.end(), skip) == atoms.end())
                atoms.push_back(skip);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    }
    xcb_flush(c);
    return true;
}

// Writes the states again whenever the window is about to be mapped.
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
    if (!window->findChild<SkipOnShow *>(QString(), Qt::FindDirectChildrenOnly))
        new SkipOnShow(window);
    return addSkipStates(window);
#else
    return false;
#endif
}

} // namespace vostrel
