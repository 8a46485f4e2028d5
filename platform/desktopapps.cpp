// The rules are those of the freedesktop.org "Association between MIME types and
// applications" and "Desktop Entry" specifications; only what deciding whether a
// program exists for a type needs is read.
#include "platform/desktopapps.h"

#include "platform/xdgdirs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace vostrel {

namespace {

// Absolute folders of a colon-separated variable; the fallback when it names none.
QStringList foldersOf(const char *variable, const QString &fallback)
{
    QStringList folders;
    for (const QString &f : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(f))
            folders << QDir::cleanPath(f);
    }
    return folders.isEmpty() ? fallback.split(QLatin1Char(':')) : folders;
}

QString dataHome()
{
    const QString set = qEnvironmentVariable("XDG_DATA_HOME");
    return QDir::isAbsolutePath(set) ? set : QDir::homePath() + QStringLiteral("/.local/share");
}

// Highest precedence first.
QStringList configFolders()
{
    return QStringList{XdgConfigHome()} + foldersOf("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList applicationFolders()
{
    QStringList folders;
    for (const QString &data : QStringList{dataHome()}
             + foldersOf("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
        folders << data + QStringLiteral("/applications");
    return folders;
}

// Groups of a desktop entry or association list: key to value, localised keys
// left out (nothing here reads them).
using Group = QHash<QString, QString>;

QHash<QString, Group> readGroups(const QString &path)
{
    QHash<QString, Group> groups;
    QFile file(path);
    // Only small text files: a list or entry that is something else is no list.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString current;
    int lines = 0;
    while (!in.atEnd() && ++lines < 20000) {
        const QString line = in.readLine(4096).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!key.contains(QLatin1Char('[')))
            groups[current].insert(key, line.mid(eq + 1).trimmed());
    }
    return groups;
}

QStringList listOf(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    }
    return items;
}

// Every desktop entry by its id ("kde4/okular.desktop" is "kde4-okular.desktop"); an
// id in a folder of higher precedence hides the same id further down.
QHash<QString, QString> desktopEntries()
{
    QHash<QString, QString> entries;
    for (const QString &folder : applicationFolders()) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = QDir(folder).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (!entries.contains(id))
                entries.insert(id, path);
        }
    }
    return entries;
}

bool installed(const QString &program)
{
    if (program.isEmpty())
        return false;
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isExecutable() && QFileInfo(program).isFile();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The program an Exec line starts: its first word, quotes taken off.
QString programOf(const QString &exec)
{
    const QString line = exec.trimmed();
    if (line.startsWith(QLatin1Char('"'))) {
        const int close = line.indexOf(QLatin1Char('"'), 1);
        return close > 0 ? line.mid(1, close - 1) : QString();
    }
    return line.section(QLatin1Char(' '), 0, 0);
}

bool usable(const QString &path)
{
    const Group entry = readGroups(path).value(QStringLiteral("Desktop Entry"));
    const QString type = entry.value(QStringLiteral("Type"), QStringLiteral("Application"));
    if (type != QLatin1String("Application") || entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    const QString tryExec = entry.value(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty() && !installed(tryExec))
        return false;
    return installed(programOf(entry.value(QStringLiteral("Exec"))));
}

// The association lists, lowest precedence first: for each folder the desktops' own
// lists and then the general one.
QStringList associationLists()
{
    QStringList desktops;
    for (const QString &d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList lists;
    for (const QString &folder : configFolders() + applicationFolders()) {
        for (const QString &desktop : desktops)
            lists << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    }
    std::reverse(lists.begin(), lists.end());
    return lists;
}

} // namespace

QStringList DesktopApplicationsFor(const QString &mimeType)
{
    const QHash<QString, QString> entries = desktopEntries();
    // The entries that name the type themselves, then what the lists change, from
    // the lowest precedence to the highest.
    QStringList ids;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const Group entry = readGroups(it.value()).value(QStringLiteral("Desktop Entry"));
        if (listOf(entry.value(QStringLiteral("MimeType"))).contains(mimeType))
            ids << it.key();
    }
    ids.sort();
    for (const QString &list : associationLists()) {
        const QHash<QString, Group> groups = readGroups(list);
        for (const QString &id : listOf(groups.value(QStringLiteral("Removed Associations")).value(mimeType)))
            ids.removeAll(id);
        for (const QString &id : listOf(groups.value(QStringLiteral("Added Associations")).value(mimeType))) {
            if (!ids.contains(id))
                ids << id;
        }
        // A default goes first; it need not be associated otherwise.
        const QStringList defaults = listOf(groups.value(QStringLiteral("Default Applications")).value(mimeType));
        for (auto id = defaults.crbegin(); id != defaults.crend(); ++id) {
            ids.removeAll(*id);
            ids.prepend(*id);
        }
    }
    QStringList found;
    for (const QString &id : ids) {
        if (entries.contains(id) && usable(entries.value(id)))
            found << id;
    }
    return found;
}

bool DesktopOpensFile(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const QString &name : QStringList{type.name()} + type.aliases()) {
        if (!DesktopApplicationsFor(name).isEmpty())
            return true;
    }
    return false;
}

} // namespace vostrel
