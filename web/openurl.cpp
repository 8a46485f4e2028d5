#include "web/openurl.h"

#include <QDesktopServices>

namespace vostrel {

bool OpenUrlOnDesktop(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace vostrel
