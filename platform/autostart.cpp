#include "platform/autostart.h"

#include "platform/atomicfile.h"
#include "platform/savefailures.h"
#include "platform/xdgdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vostrel {

namespace {

// Escapes of a string-typed value of a desktop file.
QString escapeValue(const QString &s)
{
    QString out;
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeValue(const QString &s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        switch (s.at(++i).unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += s.at(i);
        }
    }
    return out;
}

bool isQuotedEscape(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
        || c == QLatin1Char('\\');
}

} // namespace

QString AutostartEntryPath()
{
    return XdgConfigHome() + QStringLiteral("/autostart/vostrel.desktop");
}

QString ExecValueForPath(const QString &exePath)
{
    // Always quoted: a quoted argument is valid whatever the path holds. Inside the
    // quotes " ` $ \ take a backslash; % is doubled as it would start a field code.
    QString arg = QStringLiteral("\"");
    for (const QChar c : exePath) {
        if (isQuotedEscape(c))
            arg += QLatin1Char('\\');
        arg += c;
        if (c == QLatin1Char('%'))
            arg += QLatin1Char('%');
    }
    arg += QLatin1Char('"');
    return escapeValue(arg);
}

QString PathFromExecValue(const QString &execValue)
{
    const QString s = unescapeValue(execValue).trimmed();
    QString arg;
    if (s.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < s.size() && s.at(i) != QLatin1Char('"'); ++i) {
            if (s.at(i) == QLatin1Char('\\') && i + 1 < s.size() && isQuotedEscape(s.at(i + 1)))
                ++i;
            arg += s.at(i);
        }
    } else {
        arg = s.section(QLatin1Char(' '), 0, 0);
    }
    arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arg;
}

bool SetAutostart(bool on, const QString &exePath, QString *error)
{
    const QString path = AutostartEntryPath();
    const auto failed = [&](const QString &reason) {
        NoteSaveFailure(path, QStringLiteral("The session start entry could not be saved to \"%1\": %2. "
                                             "The entry stays as it was")
                                  .arg(QDir::toNativeSeparators(path), reason));
        if (error)
            *error = reason;
        return false;
    };
    const QString onText = on ? QStringLiteral("true") : QStringLiteral("false");
    const QString offText = on ? QStringLiteral("false") : QStringLiteral("true");
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Vostrel\n"
                                        "Comment=Desktop calendar\n"
                                        "Exec=%1\n"
                                        "Icon=vostrel\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=%2\n"
                                        "Hidden=%3\n")
                             .arg(ExecValueForPath(exePath), onText, offText);
    const QByteArray bytes = text.toUtf8();
    // An entry that already says this is not written again: a start on a full disk
    // then has nothing to fail.
    QFile current(path);
    if (QFileInfo(path).isFile() && current.size() == bytes.size() && current.open(QIODevice::ReadOnly)
        && current.readAll() == bytes)
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return failed(QStringLiteral("the folder \"%1\" cannot be made").arg(QFileInfo(path).absolutePath()));
    QString why;
    if (!WriteFileAtomically(path, bytes, &why))
        return failed(why);
    return true;
}

AutostartEntry ReadAutostart()
{
    AutostartEntry entry;
    QFile f(AutostartEntryPath());
    if (!f.open(QIODevice::ReadOnly))
        return entry;
    entry.exists = true;
    bool inMain = false;
    bool hidden = false;
    bool gnomeEnabled = true;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inMain || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            entry.exePath = PathFromExecValue(value);
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
        else if (key == QLatin1String("X-GNOME-Autostart-enabled"))
            gnomeEnabled = value != QLatin1String("false");
    }
    entry.enabled = !hidden && gnomeEnabled;
    return entry;
}

} // namespace vostrel
