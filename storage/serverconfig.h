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

// Where the running configuration was read from, so that a message about it can
// say where it was looked for.
struct ServerConfigOrigin {
    QString path;  // the file read, or the last place looked in
    bool found = false;
    QString error; // why a file that is there could not be read
    QString programDir; // the program folder it was looked for in after the user's
};
extern ServerConfigOrigin ServerConfigSource;

// Fills a configuration from an INI file: "DBType" and "LType" always, and the
// section of the selected kind only. Missing keys and unreadable integers keep
// their defaults.
TServerConfig ReadServerConfig(const IniFile &ini);
// The same from a file; *found tells whether the file could be read at all.
TServerConfig ReadServerConfig(const QString &path, bool *found = nullptr);
// Reads "dbset.ini" (the user's data folder first, then the program folder) into
// ServerConfig and ServerConfigSource; returns whether the file was read.
bool LoadServerConfig(const QString &programDir);

// The message for a configuration that names no embedded database file: it names
// dbset.ini and where it was looked for, or why it could not be read.
QString MissingDatabaseNameText(const ServerConfigOrigin &origin);

} // namespace vostrel
