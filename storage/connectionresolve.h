#pragma once
// What a connection string and provider mean on this platform: the Jet provider
// names an embedded SQLite file; the SQL Server, Oracle and ODBC providers and data
// link files become ODBC connections through unixODBC.

#include <QString>
#include <QStringList>

namespace vostrel {

enum class DataEngine { Sqlite, Odbc };

struct ResolvedConnection {
    DataEngine engine = DataEngine::Sqlite;
    // SQLite: the database file. ODBC: a connection string for the driver manager.
    QString target;
    // Passwords the connection carries, to keep them out of error texts.
    QStringList secrets;
};

// Name of the FreeTDS driver as its package registers it with unixODBC.
inline const char kFreeTdsDriver[] = "FreeTDS";

// Throws AppError when the provider is unknown, a data link file cannot be used,
// or nothing names a data source.
ResolvedConnection ResolveConnection(const QString &connectionString, const QString &provider);

// One ODBC "key=value" pair, the value braced when it holds a separator.
QString OdbcPair(const QString &key, const QString &value);

} // namespace vostrel
