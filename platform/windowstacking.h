#pragma once
// Keeping a top-level window below every other window of the desktop.
//
// Under a window manager the window asks for the "below" state (the toolkit sets
// _NET_WM_STATE_BELOW from the stays-on-bottom flag) and the manager keeps it there.
// Without one nothing keeps it down: a newly created window starts on top and any
// client may raise it. So, on X11 and while no window manager runs, the window is
// sent to the bottom whenever it is mapped or restacked above a sibling.

#include <QtGlobal>

namespace vostrel {

// Starts watching the native window nativeId (idempotent). Does nothing on other
// platforms than X11.
void KeepWindowAtBottom(quintptr nativeId);

// While suspended, a watched window may stay above others (it was called forward
// by the user); watching goes on afterwards.
void SetKeepAtBottomSuspended(quintptr nativeId, bool suspended);

// Asks the window manager to keep the native window below the others (the "below"
// state) or to drop that state, in place, without re-creating the window. Nothing
// without a window manager.
void SetStaysBelow(quintptr nativeId, bool below);

// Sends the native window to the bottom of its siblings now, when no window manager
// runs; true when it did.
bool LowerWithoutWindowManager(quintptr nativeId);

// Whether a window manager compliant with the desktop hints runs on the display.
bool WindowManagerRunning();

} // namespace vostrel
