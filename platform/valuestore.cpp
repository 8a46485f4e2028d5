#include "platform/valuestore.h"

#include "platform/xdgdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace vostrel {

namespace {

QString normalizedKey(const QString &keyPath)
{
    QString key = keyPath.trimmed();
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// "[name]" -> name; false for any other line.
bool sectionName(const QString &line, QString &name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    name = normalizedKey(t.mid(1, t.size() - 2));
    return true;
}

// "name=text" -> name and the written text; false for any other line.
bool valueLine(const QString &line, QString &name, QString &written)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(QLatin1Char('[')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    name = t.left(eq).trimmed();
    written = t.mid(eq + 1).trimmed();
    return !name.isEmpty();
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Parses a double-quoted text that fills all of s; false when s is not one.
bool unquote(const QString &s, QString &out)
{
    if (s.size() < 2 || s.front() != QLatin1Char('"'))
        return false;
    out.clear();
    for (int i = 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"'))
            return i == s.size() - 1;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= s.size())
            return false;
        switch (s.at(i).unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case '"': out += QLatin1Char('"'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'x': {
            if (i + 2 >= s.size() || !isHexDigit(s.at(i + 1)) || !isHexDigit(s.at(i + 2)))
                return false;
            out += QChar(s.mid(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

bool hasControl(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

QByteArray readFile(const QString &path, bool &ok)
{
    QFile f(path);
    ok = false;
    if (!f.exists()) {
        ok = true;
        return {};
    }
    if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    ok = f.error() == QFileDevice::NoError;
    return bytes;
}

} // namespace

IniStore IniStore::parse(const QByteArray &bytes)
{
    IniStore store;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return store;
    store.m_lines = text.split(QLatin1Char('\n'));
    if (store.m_lines.last().isEmpty())
        store.m_lines.removeLast();
    for (QString &line : store.m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return store;
}

QByteArray IniStore::serialize() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + QLatin1Char('\n');
    return text.toUtf8();
}

StoreValue IniStore::decodeText(const QString &written)
{
    static const QRegularExpression otherType(
        QStringLiteral("^(dword|qword|hex(\\([0-9a-f]+\\))?):"),
        QRegularExpression::CaseInsensitiveOption);
    StoreValue v;
    v.kind = StoreValue::Kind::String;
    if (unquote(written, v.text))
        return v;
    if (otherType.match(written).hasMatch()) {
        v.kind = StoreValue::Kind::OtherType;
        return v;
    }
    v.text = written;
    return v;
}

QString IniStore::encodeText(const QString &text)
{
    if (!hasControl(text)) {
        const StoreValue back = decodeText(text.trimmed());
        if (back.kind == StoreValue::Kind::String && back.text == text)
            return text;
    }
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

int IniStore::find(const QString &keyPath, const QString &name, bool &found) const
{
    const QString key = normalizedKey(keyPath);
    found = false;
    int header = -1;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        QString section, lineName, written;
        if (sectionName(m_lines.at(i), section)) {
            // A repeated section continues the first one.
            inSection = sameName(section, key);
            if (inSection && header < 0)
                header = i;
        } else if (inSection && valueLine(m_lines.at(i), lineName, written)
                   && sameName(lineName, name)) {
            found = true;
            return i;
        }
    }
    return header;
}

StoreValue IniStore::value(const QString &keyPath, const QString &name) const
{
    bool found = false;
    const int at = find(keyPath, name, found);
    if (!found)
        return {};
    QString lineName, written;
    valueLine(m_lines.at(at), lineName, written);
    return decodeText(written);
}

bool IniStore::setString(const QString &keyPath, const QString &name, const QString &text)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed != name || name.contains(QLatin1Char('='))
        || name.startsWith(QLatin1Char('[')) || isComment(name) || hasControl(name))
        return false;
    const QString line = name + QLatin1Char('=') + encodeText(text);
    bool found = false;
    const int at = find(keyPath, name, found);
    if (found) {
        m_lines[at] = line;
        return true;
    }
    if (at < 0) {
        const QString key = normalizedKey(keyPath);
        if (hasControl(key) || key.contains(QLatin1Char(']')))
            return false;
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + key + QLatin1Char(']'));
        m_lines.append(line);
        return true;
    }
    // After the last value line of the section, so blank lines between sections stay.
    int insertAt = at + 1;
    for (int i = at + 1; i < m_lines.size(); ++i) {
        QString section, lineName, written;
        if (sectionName(m_lines.at(i), section))
            break;
        if (!m_lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, line);
    return true;
}

QString ValueStorePath()
{
    const QString chosen = qEnvironmentVariable("VOSTREL_SETTINGS");
    if (!chosen.isEmpty())
        return chosen;
    return XdgConfigHome() + QStringLiteral("/vostrel/settings.ini");
}

StoreValue ReadStoreValue(const QString &keyPath, const QString &name)
{
    bool ok = false;
    const QByteArray bytes = readFile(ValueStorePath(), ok);
    if (!ok)
        return {};
    return IniStore::parse(bytes).value(keyPath, name);
}

bool WriteStoreString(const QString &keyPath, const QString &name, const QString &text)
{
    const QString path = ValueStorePath();
    bool ok = false;
    const QByteArray bytes = readFile(path, ok);
    // A file that exists but cannot be read is left alone rather than replaced.
    if (!ok)
        return false;
    IniStore store = IniStore::parse(bytes);
    if (!store.setString(keyPath, name, text))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(store.serialize());
    return out.commit();
}

} // namespace vostrel
