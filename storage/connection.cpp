#include "storage/connection.h"

#include "settings/apperror.h"
#include "storage/connectionstring.h"
#include "storage/databasefile.h"
#include "storage/serverconfig.h"

namespace vostrel {

DataConnection &Conn()
{
    // Never destroyed: Qt's registry of connections may be gone at static exit.
    static DataConnection *conn = [] {
        auto *c = new DataConnection;
        c->setProvider(QString::fromLatin1(kDesignedProvider));
        return c;
    }();
    return *conn;
}

QString ConfigureMainConnection(const TServerConfig &config, const QString &programDir)
{
    if (config.DBType == int(DatabaseKind::Access)) {
        // Readied first, so that the string names the copy when one is made.
        QString notice;
        QString problem;
        try {
            notice = PrepareDatabaseFile(programDir, config.Access.FileName);
        } catch (const AppError &e) {
            problem = e.message();
        }
        const ConnectionSettings s = BuildConnectionSettings(config, programDir);
        Conn().close();
        Conn().setConnectionString(s.connectionString);
        Conn().setProvider(s.provider);
        if (!problem.isEmpty())
            throw AppError(problem);
        return notice;
    }
    const ConnectionSettings s = BuildConnectionSettings(config, programDir);
    Conn().close();
    Conn().setConnectionString(s.connectionString);
    Conn().setProvider(s.provider);
    return QString();
}

void OpenMainConnection()
{
    DataConnection &conn = Conn();
    conn.open();
    DataSet probe(conn);
    probe.setCommandText(QStringLiteral("SELECT * FROM TPlan where 1=0"));
    try {
        probe.open();
    } catch (const AppError &e) {
        throw AppError(QStringLiteral("The database has no usable table TPlan: ") + e.message());
    }
}

void CloseMainConnection() { Conn().close(); }

std::unique_ptr<DataConnection> TryOpenDataConnection()
{
    auto c = std::make_unique<DataConnection>();
    c->setConnectionString(Conn().connectionString());
    c->setProvider(Conn().provider());
    try {
        c->open();
    } catch (const AppError &e) {
        qCDebug(lcErrors) << "database not reached:" << e.message();
        return nullptr;
    }
    return c;
}

std::unique_ptr<DataConnection> OpenDataConnection()
{
    auto c = TryOpenDataConnection();
    if (!c)
        throw AppError(QString::fromLatin1(kCantConnect));
    return c;
}

} // namespace vostrel
