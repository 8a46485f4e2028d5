#include "storage/sqlitesupport.h"

#include "settings/dateformats.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <array>

namespace vostrel {

namespace {

void sqliteNow(sqlite3_context *context, int, sqlite3_value **)
{
    const auto *clock = static_cast<const std::function<DayNumber()> *>(sqlite3_user_data(context));
    sqlite3_result_double(context, clock && *clock ? (*clock)() : Now());
}

// BeginDate's declared type names a date for readers of the row (a day number read
// as text becomes a date text) and holds "REAL" so that SQLite gives the column REAL
// affinity: whole days stay floating-point numbers.
// ID is the row key: two programs can never store the same number twice.
// The month index serves the month statement's filter and order. The BeginDate
// index serves the reminder check and the range query; it carries every column, so
// that a range of days is read from consecutive index pages instead of one table
// page per row (the rows of a month lie all over a table filled over the years).
// clang-format off
inline constexpr std::array<const char *, 4> kSchema = {
    "CREATE TABLE IF NOT EXISTS TPlan ("
    "ID INTEGER PRIMARY KEY, Title TEXT, BeginDate DATETIME REAL, Status INTEGER, "
    "priority INTEGER, TheYear INTEGER, TheMonth INTEGER, TheDay INTEGER, TheCell INTEGER)",
    "CREATE INDEX IF NOT EXISTS TPlanMonth ON TPlan (TheYear, TheMonth, TheDay, Status DESC)",
    "CREATE INDEX IF NOT EXISTS TPlanBegin ON TPlan "
    "(BeginDate, Status, ID, Title, priority, TheYear, TheMonth, TheDay, TheCell)",
    "COMMIT",
};
// clang-format on

} // namespace

bool RegisterSqliteNow(const QSqlDatabase &db, const std::function<DayNumber()> *clock)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    if (!h)
        return false;
    return sqlite3_create_function_v2(h, "Now", 0, SQLITE_UTF8,
                                      const_cast<std::function<DayNumber()> *>(clock), sqliteNow,
                                      nullptr, nullptr, nullptr)
        == SQLITE_OK;
}

QString CreatePlanSchema(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Readers never wait for a writer, and a commit costs one sync of the journal.
    // The mode stays with the file; it cannot change inside a transaction. A kill
    // right after it leaves a file that still holds no table, which the next open
    // treats as new again.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return q.lastError().text();
    // The table and its indexes come in one transaction: all of them or none. Two
    // programs may create the same new file at once: the second one waits here,
    // then finds the table made.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return q.lastError().text();
    for (const char *statement : kSchema) {
        if (!q.exec(QString::fromLatin1(statement))) {
            const QString error = q.lastError().text();
            q.exec(QStringLiteral("ROLLBACK"));
            return error;
        }
    }
    return QString();
}

void RelaxWalSync(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next()
        && q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) {
        q.finish();
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
}

bool SqliteColumnIsDateTime(const QVariant &statement, int column)
{
    if (!statement.isValid() || qstrcmp(statement.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt *stmt = *static_cast<sqlite3_stmt *const *>(statement.constData());
    if (!stmt)
        return false;
    const char *type = sqlite3_column_decltype(stmt, column);
    if (!type)
        return false;
    const QByteArray t = QByteArray(type).toUpper();
    return t.contains("DATE") || t.contains("TIME");
}

} // namespace vostrel
