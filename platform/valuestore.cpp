#include "platform/valuestore.h"

#include "platform/atomicfile.h"
#include "platform/savefailures.h"
#include "platform/xdgdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sys/stat.h>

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

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// "[name]" -> name; false for any other line. Views, not copies: a large file has
// millions of lines that are neither.
bool sectionName(const QString &line, QString &name)
{
    const QStringView t = QStringView(line).trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    name = normalizedKey(t.mid(1, t.size() - 2).toString());
    return true;
}

// "name=text" -> name and the written text; false for any other line.
bool valueLine(const QString &line, QString &name, QString &written)
{
    const QStringView t = QStringView(line).trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    const QStringView n = t.left(eq).trimmed();
    if (n.isEmpty())
        return false;
    name = n.toString();
    written = t.mid(eq + 1).trimmed().toString();
    return true;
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

// What identifies one state of the file on disk: a rewrite changes the inode (our
// own writes replace the file) or the size or the change time.
struct FileSignature {
    bool exists = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, mtimeNs = 0, ctimeNs = 0;
    bool operator==(const FileSignature &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
};

FileSignature signatureOf(const QString &path)
{
    FileSignature sig;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return sig;
    sig.exists = true;
    sig.device = quint64(st.st_dev);
    sig.inode = quint64(st.st_ino);
    sig.size = qint64(st.st_size);
    sig.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    sig.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return sig;
}

// The store as last read or written, so that a start reads the file once instead of
// once per value.
struct CachedStore {
    QString path;
    FileSignature signature;
    bool readable = false;
    IniStore store;
};

CachedStore &cache()
{
    static CachedStore c;
    return c;
}

// The store of the file at `path`, read again only when the file changed.
const CachedStore &loadStore(const QString &path)
{
    CachedStore &c = cache();
    const FileSignature now = signatureOf(path);
    if (c.path == path && c.signature == now)
        return c;
    bool ok = false;
    const QByteArray bytes = readFile(path, ok);
    c.path = path;
    // Taken before the read could race with a writer; a change during the read then
    // shows as a changed signature at the next look.
    c.signature = now;
    c.readable = ok;
    c.store = ok ? IniStore::parse(bytes) : IniStore();
    return c;
}

QString indexKey(const QString &section, const QString &name)
{
    return section.toCaseFolded() + QLatin1Char('\n') + name.toCaseFolded();
}

} // namespace

IniStore IniStore::parse(const QByteArray &bytes)
{
    IniStore store;
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        store.m_encoding = Encoding::Utf16LE;
        text = QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        store.m_encoding = Encoding::Utf16BE;
        text = QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        store.m_encoding = Encoding::Utf8WithMark;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        text = QString::fromUtf8(bytes);
    }
    if (text.isEmpty())
        return store;
    const qsizetype firstEnd = text.indexOf(QLatin1Char('\n'));
    store.m_crlf = firstEnd > 0 && text.at(firstEnd - 1) == QLatin1Char('\r');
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
    const QString end = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString &line : m_lines)
        text += line + end;
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(text);
    case Encoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)(text);
    case Encoding::Utf8WithMark:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf8:
        break;
    }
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

void IniStore::buildIndex() const
{
    m_index.clear();
    QString current;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        QString section, lineName, written;
        if (sectionName(m_lines.at(i), section)) {
            // A repeated section continues the first one: its header is the first.
            current = section;
            inSection = true;
            const QString header = indexKey(current, QString());
            if (!m_index.contains(header))
                m_index.insert(header, i);
        } else if (inSection && valueLine(m_lines.at(i), lineName, written)) {
            const QString k = indexKey(current, lineName);
            if (!m_index.contains(k))
                m_index.insert(k, i);
        }
    }
    m_indexed = true;
}

int IniStore::find(const QString &keyPath, const QString &name, bool &found) const
{
    if (!m_indexed)
        buildIndex();
    const QString key = normalizedKey(keyPath);
    const auto value = m_index.constFind(indexKey(key, name));
    found = value != m_index.constEnd() && !name.isEmpty();
    if (found)
        return *value;
    return m_index.value(indexKey(key, QString()), -1);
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
        m_indexed = false;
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
    m_indexed = false;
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
    const CachedStore &c = loadStore(ValueStorePath());
    if (!c.readable)
        return {};
    return c.store.value(keyPath, name);
}

bool WriteStoreString(const QString &keyPath, const QString &name, const QString &text, QString *error)
{
    const QString path = ValueStorePath();
    const auto failed = [&](const QString &reason) {
        NoteSaveFailure(path, QStringLiteral("Settings could not be saved to \"%1\": %2. The file keeps the "
                                             "settings saved before; changes made now are lost when the "
                                             "program ends")
                                  .arg(QDir::toNativeSeparators(path), reason));
        if (error)
            *error = reason;
        return false;
    };
    // A file that exists but cannot be read is left alone rather than replaced.
    if (!loadStore(path).readable)
        return failed(QStringLiteral("the file cannot be read"));
    IniStore store = cache().store;
    if (!store.setString(keyPath, name, text)) {
        // A name this format cannot hold is the caller's fault, not the disk's.
        if (error)
            *error = QStringLiteral("\"%1\" cannot be a value name").arg(name);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("the folder \"%1\" cannot be made").arg(QFileInfo(path).absolutePath()));
    QString why;
    if (!WriteFileAtomically(path, store.serialize(), &why))
        return failed(why);
    CachedStore &c = cache();
    c.store = std::move(store);
    c.signature = signatureOf(path);
    return true;
}

} // namespace vostrel
