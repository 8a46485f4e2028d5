#include "storage/serverconfig.h"

#include "storage/inifile.h"
#include "storage/storagepaths.h"

namespace vostrel {

TServerConfig ServerConfig;

TServerConfig ReadServerConfig(const IniFile &ini)
{
    TServerConfig c;
    c.DBType = ini.readInteger(QStringLiteral("DATABASE SERVER"), QStringLiteral("DBType"),
                               kDefaultDBType);
    c.LType = ini.readInteger(QStringLiteral("Language"), QStringLiteral("LType"), kDefaultLType);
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

bool LoadServerConfig()
{
    bool found = false;
    ServerConfig = ReadServerConfig(LookupFilePath(QString::fromLatin1(kIniFileName)), &found);
    return found;
}

} // namespace vostrel
