#pragma once
// The per-user store of named string values grouped under key paths, kept as a small
// UTF-8 INI file that a person can read and edit:
//
//   [Software\vostrel]
//   FormFont="宋体", 9, []
//   Top=120
//   Face="  name with outer blanks  "
//   Width=dword:0000013d
//
// A section is a key path, a line "name=text" a value. Key paths and value names match
// without regard to case; leading and trailing backslashes of a key path are ignored.
// The text after "=" is taken as written (outer blanks trimmed), commas and all. Only
// a text that would not read back that way is written in double quotes with C-style
// escapes (\" \\ \n \r \t \xHH). A text beginning with "dword:", "qword:", "hex:" or
// "hex(n):" is a value of another type than string. Lines the store does not
// understand (comments, junk) are kept as they are when the file is rewritten.
//
// A file in UTF-16 with its byte-order mark (as Windows tools write INI files) is
// read as such, and the file is written back in the encoding and with the line
// ends it was read with.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vostrel {

struct StoreValue {
    enum class Kind { Absent, String, OtherType };
    Kind kind = Kind::Absent;
    QString text;
};

class IniStore {
public:
    enum class Encoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE };

    static IniStore parse(const QByteArray &bytes);
    QByteArray serialize() const;
    Encoding encoding() const { return m_encoding; }

    StoreValue value(const QString &keyPath, const QString &name) const;
    // False when the name cannot be written as a name of this format.
    bool setString(const QString &keyPath, const QString &name, const QString &text);

    static StoreValue decodeText(const QString &written);
    static QString encodeText(const QString &text);

private:
    // The line index of the value, or of the section header when the value is
    // absent (-1 when the section is absent too); found says which.
    int find(const QString &keyPath, const QString &name, bool &found) const;
    void buildIndex() const;

    QStringList m_lines;
    Encoding m_encoding = Encoding::Utf8;
    bool m_crlf = false;
    // First line of each section and of each value in it, built on the first look-up
    // so that a large file is walked once, not once per value.
    mutable QHash<QString, int> m_index;
    mutable bool m_indexed = false;
};

// The store file: $VOSTREL_SETTINGS when set, else <config home>/vostrel/settings.ini.
QString ValueStorePath();

// Absent when the file or the value is missing or the file cannot be read. The file
// is read once and kept; it is read again only when it has changed on disk (another
// store file named, or the file edited meanwhile).
StoreValue ReadStoreValue(const QString &keyPath, const QString &name);
// False when the value could not be written, with the reason in error: the file on
// disk is then as it was, and a failure to save it is noted for the user
// (platform/savefailures.h).
bool WriteStoreString(const QString &keyPath, const QString &name, const QString &text,
                      QString *error = nullptr);

} // namespace vostrel
