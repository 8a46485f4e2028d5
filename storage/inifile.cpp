#include "storage/inifile.h"

#include "storage/textdecode.h"

#include <QFile>

namespace vostrel {

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString cutValue(QString value)
{
    if (value.size() > kIniValueMaxChars) {
        int n = kIniValueMaxChars;
        if (value.at(n - 1).isHighSurrogate())
            --n; // never leave half a character behind
        value.truncate(n);
    }
    return value;
}

QString unquote(const QString &value)
{
    // The profile functions drop one pair of matching quotes around a value.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

bool ParseIniInteger(const QString &text, int &value)
{
    int i = 0;
    const int n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (n > 2 && i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;

    quint64 magnitude = 0;
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < n; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0 || d >= base)
            return false;
        magnitude = magnitude * base + quint64(d);
        if (magnitude > limit)
            return false;
    }
    qint64 v = base == 16 ? qint64(qint32(quint32(magnitude))) : qint64(magnitude);
    if (negative)
        v = -v;
    value = int(qint32(v));
    return true;
}

IniFile IniFile::load(const QString &path, bool *found)
{
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (found)
        *found = ok;
    if (!ok)
        return IniFile();
    return fromBytes(file.readAll());
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    const QString text = DecodeTextFile(bytes);
    Section *current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
            ini.m_sections.push_back({name.toCaseFolded(), {}});
            current = &ini.m_sections.back();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString().toCaseFolded();
        if (key.isEmpty())
            continue;
        current->entries.push_back({key, cutValue(unquote(line.mid(eq + 1).trimmed().toString()))});
    }
    return ini;
}

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    const QString s = section.trimmed().toCaseFolded();
    const QString k = key.trimmed().toCaseFolded();
    // The first section of a name answers, as with the profile functions.
    for (const Section &sec : m_sections) {
        if (sec.name != s)
            continue;
        for (const Entry &e : sec.entries) {
            if (e.key == k)
                return &e;
        }
        return nullptr;
    }
    return nullptr;
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Entry *e = find(section, key);
    return e ? e->value : cutValue(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = find(section, key);
    int v = 0;
    if (e && ParseIniInteger(e->value, v))
        return v;
    return defaultValue;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return find(section, key) != nullptr;
}

} // namespace vostrel
