#pragma once
// A read-only INI file with the rules of the Windows profile functions: section and
// key names match without regard to case, values are at most 2047 characters, and
// integers are decimal or hexadecimal.

#include <QByteArray>
#include <QString>

#include <vector>

namespace vostrel {

// Longest value text a read returns.
inline constexpr int kIniValueMaxChars = 2047;

// Integer text as an INI integer key reads it: optional sign, then decimal digits,
// "$" and hex digits, or "0x" and hex digits (only when the text is longer than
// two characters). Hex runs to 32 bits and wraps ("$FFFFFFFF" is -1). False for
// anything else, including values out of range.
bool ParseIniInteger(const QString &text, int &value);

class IniFile {
public:
    IniFile() = default;
    // Reads a file; a missing or unreadable file gives an empty one.
    static IniFile load(const QString &path, bool *found = nullptr);
    static IniFile fromBytes(const QByteArray &bytes);

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool hasKey(const QString &section, const QString &key) const;

private:
    struct Entry {
        QString key; // case-folded
        QString value;
    };
    struct Section {
        QString name; // case-folded
        std::vector<Entry> entries;
    };
    const Entry *find(const QString &section, const QString &key) const;

    std::vector<Section> m_sections;
};

} // namespace vostrel
