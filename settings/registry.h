#pragma once
// Named string values under key paths: all settings traffic goes through these two.

#include <QString>

namespace vostrel {

// The key path of the program's own settings.
inline constexpr char SettingsKey[] = "\\Software\\vostrel";

// The text of a value; empty when it or the store is absent or cannot be read.
// Throws AppError "Invalid data type for '<name>'" when the value is not a string.
QString RegReadString(const QString &valueName, const QString &keyPath = QLatin1String(SettingsKey));

// Writes a string value; a write that cannot be done is lost without a word.
void RegWriteString(const QString &valueName, const QString &text,
                    const QString &keyPath = QLatin1String(SettingsKey));

} // namespace vostrel
