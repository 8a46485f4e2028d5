#pragma once
// Which installed programs of the desktop open a kind of file, by the freedesktop.org
// rules: the desktop entries in the applications folders of the XDG data folders
// that list the MIME type, with the associations that mimeapps.list files add and
// remove. A launcher such as xdg-open starts whatever the type has, and when it has
// nothing it fails after it was started: asking first is the only way to know that
// handing a file over shows the user anything.

#include <QString>
#include <QStringList>

namespace vostrel {

// The desktop ids (such as "libreoffice-calc.desktop") of the programs that open
// files of `mimeType`, in the order the lists name them. An entry that is hidden,
// whose association a list removes, or whose program is not installed is left out.
QStringList DesktopApplicationsFor(const QString &mimeType);

// Whether a program of the desktop opens the file, judged by its MIME type (from
// its name and contents).
bool DesktopOpensFile(const QString &path);

} // namespace vostrel
