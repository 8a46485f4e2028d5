#pragma once
// Every dialog, editor, task list and message box of the program opens above the
// other windows of the desktop and takes the focus, while the calendar stays below.
//
// A window owned by the calendar is made transient for it, and a window manager
// stacks a transient with its owner: under openbox a dialog of the calendar opens in
// the calendar's "below" layer, under every ordinary window, yet blocks the
// calendar. So a window whose owner lies below is shown without that tie (as a
// dialog of the program as a whole), raised and activated.

class QObject;

namespace vostrel {

// Watches every top-level window of the application from now on; idempotent.
void KeepDialogsAboveDesktop();

} // namespace vostrel
