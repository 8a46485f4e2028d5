#pragma once
// How the program hands files and web addresses to the desktop (default browser,
// default spreadsheet program). Whoever opens something is given an opener, so that
// tests can put their own in its place and nothing is launched.

#include <QUrl>

#include <functional>

namespace vostrel {

// Opens an address; false when nothing could open it.
using UrlOpener = std::function<bool(const QUrl &)>;

// The desktop's default program for the address.
bool OpenUrlOnDesktop(const QUrl &url);

} // namespace vostrel
