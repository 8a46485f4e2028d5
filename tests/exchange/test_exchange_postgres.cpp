// The exchange suite on a real PostgreSQL server reached through unixODBC by a data
// link file, as a server configuration reaches it. The server has one database, so
// "another database" is the same table emptied.
#include "tests/exchange/exchangesuite.h"

#include "storage/connection.h"
#include "storage/dataaccess.h"
#include "storage/serverconfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// The password holds a semicolon, which also separates data link fields, so the link below puts it
// in quotes to keep it whole.
const QString kPassword = QStringLiteral("ex-Pg;pw");

// Global environment that starts a throwaway server once for the whole run with the
// VOSTREL_PGCLUSTER script. Exit code 77 means the engine is absent and turns into skipped tests;
// any other failure fails each test.
class PostgresCluster : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.start(QStringLiteral("bash"),
                {QStringLiteral(VOSTREL_PGCLUSTER), QStringLiteral("start"), m_dir->path(), kPassword});
        // Allows up to three minutes (180000 ms) for the cluster to start.
        p.waitForFinished(180000);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 77) {
            m_skip = err.toStdString();
            return;
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_failure = "the test cluster did not start: " + err.toStdString();
            return;
        }
        // Set only after a successful start, so TearDown stops only a server this run started.
        m_started = true;
        // unixODBC reads its drivers and data sources from these files only.
        qputenv("ODBCSYSINI", m_dir->path().toLocal8Bit());
        qputenv("ODBCINI", m_dir->filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
        // The data link file the suite's configuration points at, naming the ODBC data source
        // vostrel_plans and the user.
        m_link = m_dir->filePath(QStringLiteral("plans.udl"));
        QFile f(m_link);
        if (f.open(QIODevice::WriteOnly))
            f.write(("[oledb]\r\nProvider=MSDASQL.1;Password=\"" + kPassword
                     + "\";Persist Security Info=True;User ID=vostrel;Data Source=vostrel_plans\r\n")
                        .toUtf8());
    }

    void TearDown() override
    {
        // The connection is closed before the server goes down.
        Conn().close();
        if (m_started)
            QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(VOSTREL_PGCLUSTER), QStringLiteral("stop"), m_dir->path()});
        m_dir.reset();
    }

    bool m_started = false;
    std::string m_skip;
    std::string m_failure;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_link;
};

// Created in main before RUN_ALL_TESTS. Environments are set up before any test, so the suite
// functions below can read m_skip, m_failure and m_link.
PostgresCluster *g_cluster = nullptr;

void Run(const QString &sql)
{
    DataSet ds(Conn());
    ds.setCommandText(sql);
    ds.execSql();
}

void EmptyTable()
{
    // The constraint goes first, and IF EXISTS lets this run when no test added one, so a refusal
    // never outlives its test.
    Run(QStringLiteral("ALTER TABLE TPlan DROP CONSTRAINT IF EXISTS refuse_title"));
    Run(QStringLiteral("delete from TPlan"));
}

} // namespace

bool PrepareExchangeDatabase(std::string *skipReason)
{
    if (!g_cluster->m_skip.empty()) {
        *skipReason = g_cluster->m_skip;
        return false;
    }
    // A failed start is reported as a failure of the test, and its body is then skipped.
    if (!g_cluster->m_failure.empty()) {
        ADD_FAILURE() << g_cluster->m_failure;
        *skipReason = g_cluster->m_failure;
        return false;
    }
    // Points the program's main connection at the data link, as a server configuration would, and
    // checks that it reached PostgreSQL.
    TServerConfig c;
    c.DBType = int(DatabaseKind::DataLink);
    c.MYSQL.FileName = g_cluster->m_link;
    ServerConfig = c;
    ConfigureMainConnection(c, QString()); // a data link file names no file of the program folder
    OpenMainConnection();
    EXPECT_EQ(Conn().dialect(), SqlDialect::PostgreSql);
    EmptyTable();
    return true;
}

void SwitchToAnotherDatabase() { EmptyTable(); }

void ReleaseExchangeDatabase() { Conn().close(); }

void RefuseTitle(const QString &title)
{
    // A check constraint makes the engine reject any row with this title; EmptyTable drops it
    // again.
    Run(QStringLiteral("ALTER TABLE TPlan ADD CONSTRAINT refuse_title CHECK (Title <> '%1')").arg(title));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    g_cluster = new PostgresCluster;
    ::testing::AddGlobalTestEnvironment(g_cluster);
    return RUN_ALL_TESTS();
}
