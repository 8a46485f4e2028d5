#include "storage/dataaccess.h"

#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connectionstring.h"
#include "storage/serverconfig.h"
#include "storage/sqlitesupport.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUrl>

#include <cmath>

namespace vostrel {

namespace {

// How long a statement waits for another program's write lock on the embedded file.
constexpr int kSqliteBusyTimeoutMs = 2000;
// How long an ODBC login may take before the connection counts as unreachable.
constexpr int kOdbcLoginTimeoutSeconds = 5;

QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (t.isEmpty())
        return d;
    if (!d.isEmpty() && !t.contains(d))
        t += QStringLiteral(" (") + d + u')';
    return t;
}

SqlDialect odbcDialect(QSqlDriver::DbmsType type)
{
    switch (type) {
    case QSqlDriver::PostgreSQL: return SqlDialect::PostgreSql;
    case QSqlDriver::MSSqlServer: return SqlDialect::SqlServer;
    case QSqlDriver::Oracle: return SqlDialect::Oracle;
    case QSqlDriver::MySqlServer: return SqlDialect::MySql;
    default: return SqlDialect::Other;
    }
}

// Qt's ODBC driver puts "DSN=" in front of a string that has no DRIVER= or SERVER=.
QString qtOdbcDatabaseName(const QString &odbc)
{
    if (odbc.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
        || odbc.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
        return odbc;
    if (odbc.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive))
        return odbc.mid(4);
    return odbc;
}

} // namespace

// ---------------------------------------------------------------- DataConnection

DataConnection::DataConnection()
{
    static QAtomicInteger<quint64> counter;
    m_name = QStringLiteral("vostrel-%1").arg(counter.fetchAndAddRelaxed(1));
}

DataConnection::~DataConnection() { close(); }

void DataConnection::setConnectionString(const QString &text) { m_connectionString = text; }

void DataConnection::setProvider(const QString &provider) { m_provider = provider; }

QString DataConnection::safeText(const QString &text) const
{
    return MaskSecrets(text, m_secrets + ConfiguredSecrets(ServerConfig));
}

DayNumber DataConnection::now() const { return m_clock ? m_clock() : Now(); }

void DataConnection::failOpen(const QString &text)
{
    const QString safe = safeText(text);
    close();
    throw AppError(safe);
}

void DataConnection::open()
{
    close();
    m_secrets = ConnectionSecrets(m_connectionString);
    ResolvedConnection r;
    try {
        r = ResolveConnection(m_connectionString, m_provider);
    } catch (const AppError &e) {
        throw AppError(safeText(e.message()));
    }
    m_secrets << r.secrets;
    if (r.engine == DataEngine::Sqlite)
        openSqlite(r.target);
    else
        openOdbc(r.target);
    m_open = true;
}

void DataConnection::openSqlite(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        failOpen(QStringLiteral("Cannot open the database \"%1\": it is a folder, not a file").arg(path));
    // A connection never makes a file: a name that points nowhere is an error, not a
    // new empty calendar (the very first start makes its file beforehand).
    if (!info.exists())
        failOpen(QStringLiteral("Cannot open the database \"%1\": the file does not exist").arg(path));

    m_dialect = SqlDialect::Sqlite;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // "mode=rw": should the file go away before the engine opens it, the open fails
    // instead of making a new one.
    m_db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                         + QStringLiteral("?mode=rw"));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(kSqliteBusyTimeoutMs));
    const QString prefix = QStringLiteral("Cannot open the database \"%1\": ").arg(path);
    if (!m_db.open())
        failOpen(prefix + errorText(m_db.lastError()));
    if (!RegisterSqliteNow(m_db, &m_clock))
        failOpen(prefix + QStringLiteral("the SQLite library does not accept functions"));
    // Opening does not read the file; this does, and fails on a file that is not a
    // database or is locked by another program. Only a database that holds nothing
    // at all gets the plan table: whatever its size (a first start killed half-way
    // leaves a journal header), and never one that holds tables of its own.
    int objects = -1;
    {
        QSqlQuery probe(m_db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next())
            failOpen(prefix + errorText(probe.lastError()));
        objects = probe.value(0).toInt();
    }
    if (objects == 0) {
        const QString error = CreatePlanSchema(m_db);
        if (!error.isEmpty())
            failOpen(prefix + error);
    }
    RelaxWalSync(m_db);
}

void DataConnection::openOdbc(const QString &odbc)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (!m_db.isValid())
        failOpen(QStringLiteral("The ODBC driver of Qt is not installed"));
    m_db.setDatabaseName(qtOdbcDatabaseName(odbc));
    m_db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kOdbcLoginTimeoutSeconds));
    if (!m_db.open())
        failOpen(errorText(m_db.lastError()));
    m_dialect = odbcDialect(m_db.driver()->dbmsType());
}

void DataConnection::close()
{
    m_open = false;
    if (!m_db.isValid() && !QSqlDatabase::contains(m_name))
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void DataConnection::beginWriteTransaction()
{
    if (m_dialect == SqlDialect::Sqlite) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw AppError(safeText(errorText(q.lastError())));
        return;
    }
    if (!m_db.transaction())
        throw AppError(safeText(errorText(m_db.lastError())));
    // Without a unique key on ID, only a serialisable transaction keeps two
    // programs from taking the same maximum. The statement is valid on these
    // engines only; elsewhere the unique key has to do.
    if (m_dialect == SqlDialect::PostgreSql || m_dialect == SqlDialect::SqlServer
        || m_dialect == SqlDialect::Oracle || m_dialect == SqlDialect::MySql) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"))) {
            const QString error = errorText(q.lastError());
            rollback();
            throw AppError(safeText(error));
        }
    }
}

void DataConnection::commit()
{
    if (m_dialect == SqlDialect::Sqlite) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("COMMIT")))
            throw AppError(safeText(errorText(q.lastError())));
        return;
    }
    if (!m_db.commit())
        throw AppError(safeText(errorText(m_db.lastError())));
}

void DataConnection::rollback() noexcept
{
    if (!m_db.isOpen())
        return;
    if (m_dialect == SqlDialect::Sqlite) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
        return;
    }
    m_db.rollback();
}

// ---------------------------------------------------------------------- DataSet

DataSet::DataSet(DataConnection &connection) : m_connection(connection) {}

DataSet::~DataSet() { close(); }

void DataSet::setCommandText(const QString &sql) { m_sql = sql; }

void DataSet::setTextParameter(const QString &name, const QString &value)
{
    m_params.emplace_back(name.startsWith(u':') ? name : u':' + name, QVariant(value));
}

void DataSet::setDateTimeParameter(const QString &name, DayNumber value)
{
    // SQLite keeps date-times as day numbers; a QDateTime would be bound as text there.
    const QVariant v = m_connection.dialect() == SqlDialect::Sqlite ? QVariant(double(value))
                                                                    : QVariant(FromDayNumber(value));
    m_params.emplace_back(name.startsWith(u':') ? name : u':' + name, v);
}

void DataSet::fail(const QString &text) const { throw AppError(m_connection.safeText(text)); }

void DataSet::run()
{
    close();
    if (!m_connection.isOpen())
        fail(QStringLiteral("The connection is not open"));
    m_query = std::make_unique<QSqlQuery>(m_connection.database());
    m_query->setForwardOnly(true);
    if (!m_query->prepare(m_sql))
        fail(errorText(m_query->lastError()));
    for (const auto &[name, value] : m_params)
        m_query->bindValue(name, value);
    if (!m_query->exec())
        fail(errorText(m_query->lastError()));
}

void DataSet::open()
{
    run();
    const QSqlRecord record = m_query->record();
    const QVariant statement = m_connection.dialect() == SqlDialect::Sqlite
        ? m_query->result()->handle()
        : QVariant();
    for (int i = 0; i < record.count(); ++i) {
        m_fieldNames << record.fieldName(i).toCaseFolded();
        const QMetaType type = record.field(i).metaType();
        m_isDateTime.push_back(type.id() == QMetaType::QDateTime || type.id() == QMetaType::QDate
                               || SqliteColumnIsDateTime(statement, i));
    }
    fetch();
}

void DataSet::execSql()
{
    run();
    m_rowsAffected = m_query->numRowsAffected();
    m_query->finish();
}

void DataSet::fetch()
{
    m_hasRow = m_query->next();
    if (!m_hasRow && m_query->lastError().isValid())
        fail(errorText(m_query->lastError()));
}

void DataSet::next()
{
    if (m_hasRow)
        fetch();
}

void DataSet::close()
{
    m_query.reset();
    m_fieldNames.clear();
    m_isDateTime.clear();
    m_hasRow = false;
}

int DataSet::fieldIndex(const QString &name) const
{
    const int i = int(m_fieldNames.indexOf(name.toCaseFolded()));
    if (i < 0)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

QVariant DataSet::value(int field) const
{
    if (!m_hasRow)
        fail(QStringLiteral("No current row"));
    return m_query->value(field);
}

int DataSet::asInteger(int field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return int(std::llround(v.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return i;
    }
    default:
        return int(v.toLongLong());
    }
}

DayNumber DataSet::asDateTime(int field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::QDateTime: return ToDayNumber(v.toDateTime());
    case QMetaType::QDate: return ToDayNumber(v.toDate().startOfDay());
    case QMetaType::QString: {
        const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        if (dt.isValid())
            return ToDayNumber(dt);
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
        return d;
    }
    default: return v.toDouble();
    }
}

QString DataSet::asString(int field) const
{
    if (m_isDateTime[size_t(field)]) {
        const QVariant v = value(field);
        return v.isNull() ? QString() : DateTimeToStr(asDateTime(field));
    }
    const QVariant v = value(field);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace vostrel
