/*
 * Reads the database configuration and the interface language from an INI file into the global
 * ServerConfig, and records in ServerConfigSource where that file was looked for and why it could
 * not be read. LoadServerConfig finds the path from the program folder and reads it through
 * ReadServerConfig. ReadServerConfig takes DBType and LType, then only the section of the selected
 * kind. MissingDatabaseNameText turns the recorded origin into a message, so it reflects whatever
 * LoadServerConfig last stored.
 */
#include "storage/serverconfig.h"

#include "storage/inifile.h"
#include "storage/storagepaths.h"

#include <QFile>
#include <QFileInfo>

namespace vostrel {

TServerConfig ServerConfig;
ServerConfigOrigin ServerConfigSource;

TServerConfig ReadServerConfig(const IniFile &ini)
{
    TServerConfig c;
    c.DBType = ini.readInteger(QStringLiteral("DATABASE SERVER"), QStringLiteral("DBType"),
                               kDefaultDBType);
    c.LType = ini.readInteger(QStringLiteral("Language"), QStringLiteral("LType"), kDefaultLType);
    // Only the section of the chosen kind is read. An unknown DBType such as 7 falls to default,
    // keeps its number, and leaves every section empty.
    switch (c.DBType) {
    case int(DatabaseKind::SqlServer): {
        const QString s = QStringLiteral("SQL Server");
        c.SQLServer.ServerName = ini.readString(s, QStringLiteral("ServerName"));
        c.SQLServer.DataBase = ini.readString(s, QStringLiteral("DataBase"));
        c.SQLServer.UserName = ini.readString(s, QStringLiteral("UserName"));
        c.SQLServer.PassWord = ini.readString(s, QStringLiteral("PassWord"));
        break;
    }
    case int(DatabaseKind::Oracle): {
        const QString s = QStringLiteral("ORACLE");
        c.ORACLE.Provider = ini.readString(s, QStringLiteral("Provider"));
        c.ORACLE.DataSource = ini.readString(s, QStringLiteral("Data Source"));
        c.ORACLE.UserId = ini.readString(s, QStringLiteral("User Id"));
        c.ORACLE.Password = ini.readString(s, QStringLiteral("Password"));
        break;
    }
    case int(DatabaseKind::DataLink):
        c.MYSQL.FileName = ini.readString(QStringLiteral("MYSQL"), QStringLiteral("FileName"));
        break;
    case int(DatabaseKind::Access):
        c.Access.FileName = ini.readString(QStringLiteral("Access"), QStringLiteral("FileName"));
        break;
    default:
        break;
    }
    return c;
}

TServerConfig ReadServerConfig(const QString &path, bool *found)
{
    return ReadServerConfig(IniFile::load(path, found));
}

bool LoadServerConfig(const QString &programDir)
{
    ServerConfigOrigin origin;
    origin.programDir = programDir;
    origin.path = LookupFilePath(programDir, QString::fromLatin1(kIniFileName));
    ServerConfig = ReadServerConfig(origin.path, &origin.found);
    // A path that exists but was not read gets a reason: it is a folder, it cannot be opened (the
    // open error), or it opens but the INI read still failed.
    if (!origin.found && QFileInfo::exists(origin.path)) {
        QFile f(origin.path);
        if (QFileInfo(origin.path).isDir())
            origin.error = QStringLiteral("it is a folder");
        else if (!f.open(QIODevice::ReadOnly))
            origin.error = f.errorString();
        else
            origin.error = QStringLiteral("it cannot be read");
    }
    // Stored even when nothing was found, so that a later message can name the last place looked
    // in.
    ServerConfigSource = origin;
    return origin.found;
}

QString MissingDatabaseNameText(const ServerConfigOrigin &origin)
{
    const QString name = QString::fromLatin1(kIniFileName);
    // Found means the file was read but gave no database name, so the message points at the
    // FileName key and not at the file.
    if (origin.found) {
        return QStringLiteral("Cannot open the database: the configuration file \"%1\" names no database "
                              "file (FileName in [Access])")
            .arg(origin.path);
    }
    if (!origin.error.isEmpty()) {
        return QStringLiteral("Cannot open the database: the configuration file \"%1\" cannot be read: %2")
            .arg(origin.path, origin.error);
    }
    return QStringLiteral("Cannot open the database: the configuration file %1 was not found; it is neither in "
                          "\"%2\" nor in \"%3\"")
        .arg(name, UserDataDir(), origin.programDir);
}

} // namespace vostrel
