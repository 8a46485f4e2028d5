#pragma once
// Named string values under key paths: all settings traffic goes through these two.

#include <QString>

namespace vostrel {

// The key path of the program's own settings.
inline constexpr char SettingsKey[] = "\\Software\\vostrel";

// The text of a value; empty when it or the store is absent or cannot be read.
// Throws AppError "Invalid data type for '<name>'" when the value is not a string.
QString RegReadString(const QString &valueName, const QString &keyPath = QLatin1String(SettingsKey));

// Writes a string value. A write that cannot be done leaves the stored file as it
// was; the user is told once by the error boundary (platform/savefailures.h).
void RegWriteString(const QString &valueName, const QString &text,
                    const QString &keyPath = QLatin1String(SettingsKey));

} // namespace vostrel
