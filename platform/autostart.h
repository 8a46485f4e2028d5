#pragma once
// Start with the desktop session: the XDG autostart entry
// <config home>/autostart/vostrel.desktop. Turning it off keeps the entry and marks it
// disabled, so the choice stays visible to the session's own settings tools.

#include <QString>

namespace vostrel {

struct AutostartEntry {
    bool exists = false;
    bool enabled = false;
    QString exePath; // the program of the Exec line
};

QString AutostartEntryPath();

// Writes the entry (only when it would change); false with the reason in error when it
// could not be written. The old entry then stays as it was, and the failure is noted
// for the user (platform/savefailures.h).
bool SetAutostart(bool on, const QString &exePath, QString *error = nullptr);
AutostartEntry ReadAutostart();

// The Exec value for one program path: the path quoted, with the escapes of the
// Desktop Entry format; and the way back.
QString ExecValueForPath(const QString &exePath);
QString PathFromExecValue(const QString &execValue);

} // namespace vostrel
