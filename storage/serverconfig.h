#pragma once
// The database configuration and the interface language, read once at start-up
// from "dbset.ini" beside the executable and not changed afterwards.

#include <QString>

#include <cstdint>

namespace vostrel {

class IniFile;

struct TSQLServerInfo {
    QString ServerName; // also the data source
    QString DataBase;   // initial catalogue
    QString UserName;   // empty: the operating-system login
    QString PassWord;
};

struct TORACLEInfo {
    QString Provider;
    QString DataSource;
    QString UserId;
    QString Password;
};

struct TMYSQLInfo {
    QString FileName; // data link file, used as written
};

struct TAccess {
    QString FileName; // database file, relative to the executable's folder
};

// Database kinds of the "DBType" key.
enum class DatabaseKind : std::int32_t { SqlServer = 0, Oracle = 1, DataLink = 2, Access = 3 };

inline constexpr std::int32_t kDefaultDBType = 3;
inline constexpr std::int32_t kDefaultLType = 10000;

struct TServerConfig {
    std::int32_t DBType = kDefaultDBType;
    TSQLServerInfo SQLServer;
    TORACLEInfo ORACLE;
    TMYSQLInfo MYSQL;
    TAccess Access;
    std::int32_t LType = kDefaultLType; // the text base of the active language
};

// The one configuration of the running program.
extern TServerConfig ServerConfig;

inline const char kIniFileName[] = "dbset.ini";

// Fills a configuration from an INI file: "DBType" and "LType" always, and the
// section of the selected kind only. Missing keys and unreadable integers keep
// their defaults.
TServerConfig ReadServerConfig(const IniFile &ini);
// The same from a file; *found tells whether the file could be read at all.
TServerConfig ReadServerConfig(const QString &path, bool *found = nullptr);
// Reads "dbset.ini" from the program folder (or the user's data folder, see
// LookupFilePath) into ServerConfig; returns whether the file was there.
bool LoadServerConfig(const QString &programDir);

} // namespace vostrel
