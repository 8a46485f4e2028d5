#pragma once
// The one door through which the program hands files and web addresses to the
// desktop (default browser, default spreadsheet program). Tests put their own
// opener in its place so that nothing is launched.

#include <QUrl>

#include <functional>

namespace vostrel {

using UrlOpener = std::function<bool(const QUrl &)>;

// Opens the address with the desktop's default program; false when nothing could
// open it.
bool OpenUrl(const QUrl &url);

// Replaces the opener and returns the previous one; an empty opener restores the
// desktop's.
UrlOpener SetUrlOpener(UrlOpener opener);

} // namespace vostrel
