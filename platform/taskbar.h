#pragma once
// Keeping a top-level window off the task bar (and the pager). Tool windows already
// carry the utility type, which most task bars skip; on X11 the window also gets the
// skip-taskbar and skip-pager states, again each time it is shown, since a window
// manager drops the states of a window it unmaps.

class QWidget;

namespace vostrel {

// False when the platform offers no way beyond the tool-window type.
bool HideFromTaskBar(QWidget *window);

} // namespace vostrel
