#pragma once
// The data-access layer: connections made from connection strings, and datasets
// that run one statement with named parameters and walk its rows. Errors are
// AppError carrying the engine's text, with any configured password masked.

#include "calendar/daynumber.h"
#include "storage/connectionresolve.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;

namespace vostrel {

// The SQL flavour behind a connection, for the few statements that differ.
enum class SqlDialect { Sqlite, PostgreSql, SqlServer, Oracle, MySql, Other };

class DataConnection {
public:
    DataConnection();
    ~DataConnection();
    DataConnection(const DataConnection &) = delete;
    DataConnection &operator=(const DataConnection &) = delete;

    void setConnectionString(const QString &text);
    const QString &connectionString() const { return m_connectionString; }
    // Used when the string names no provider itself.
    void setProvider(const QString &provider);
    const QString &provider() const { return m_provider; }

    // Opens (closing first when open). Throws AppError with the engine's text.
    void open();
    void close();
    bool isOpen() const { return m_open; }

    SqlDialect dialect() const { return m_dialect; }
    QSqlDatabase database() const { return m_db; }

    // Writing transactions. On SQLite the write lock is taken at the start, so two
    // programs serialise instead of failing at the first write.
    void beginWriteTransaction();
    void commit();
    void rollback() noexcept;

    // An error text safe to show: passwords of the connection and configuration masked.
    QString safeText(const QString &text) const;

private:
    void openSqlite(const QString &path);
    void openOdbc(const QString &odbc);
    [[noreturn]] void failOpen(const QString &text);

    QString m_connectionString;
    QString m_provider;
    QString m_name;
    QSqlDatabase m_db;
    QStringList m_secrets;
    SqlDialect m_dialect = SqlDialect::Other;
    bool m_open = false;
};

// One statement on a connection: give it the command text and parameters, then
// open() it and walk the rows, or execSql() it. The connection must outlive it.
class DataSet {
public:
    explicit DataSet(DataConnection &connection);
    ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    void setCommandText(const QString &sql);
    const QString &commandText() const { return m_sql; }
    // Named parameters, written ":Name" in the text.
    void setTextParameter(const QString &name, const QString &value);
    void setDateTimeParameter(const QString &name, DayNumber value);

    void open();
    void execSql();
    bool eof() const { return !m_hasRow; }
    void next();
    void close();
    int rowsAffected() const { return m_rowsAffected; }

    // Column number of a name, matched without regard to case; throws when absent.
    int fieldIndex(const QString &name) const;
    // NULL reads as 0 (integer), an empty text, or day 0.
    int asInteger(int field) const;
    QString asString(int field) const; // a date-time gives DateTimeToStr()
    DayNumber asDateTime(int field) const;

    int fieldAsInteger(const QString &name) const { return asInteger(fieldIndex(name)); }
    QString fieldAsString(const QString &name) const { return asString(fieldIndex(name)); }
    DayNumber fieldAsDateTime(const QString &name) const { return asDateTime(fieldIndex(name)); }

private:
    void run();
    void fetch();
    QVariant value(int field) const;
    [[noreturn]] void fail(const QString &text) const;

    DataConnection &m_connection;
    QString m_sql;
    std::vector<std::pair<QString, QVariant>> m_params;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_fieldNames;       // case-folded
    std::vector<bool> m_isDateTime; // by column
    bool m_hasRow = false;
    int m_rowsAffected = -1;
};

} // namespace vostrel
