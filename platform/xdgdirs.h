#pragma once
// Per-user folders of the XDG base directory convention.

#include <QString>

namespace vostrel {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
QString XdgConfigHome();
// $XDG_RUNTIME_DIR when it is an absolute path, else empty.
QString XdgRuntimeDir();

} // namespace vostrel
