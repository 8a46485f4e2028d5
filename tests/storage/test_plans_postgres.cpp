// The statement suite on a real PostgreSQL server reached through unixODBC by a
// data link file, as a server configuration reaches it.
#include "tests/storage/plansuite.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/dataaccess.h"
#include "storage/planfetch.h"
#include "storage/planoccurrences.h"
#include "storage/planrepeats.h"
#include "storage/plans.h"
#include "storage/serverconfig.h"
#include "tests/storage/tablerows.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vostrel;

namespace {

const QString kPassword = QStringLiteral("s3cret-Pg;pw");

class PostgresCluster : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QProcess p;
        p.start(QStringLiteral("bash"), {QStringLiteral(VOSTREL_PGCLUSTER), QStringLiteral("start"),
                                         m_dir->path(), kPassword});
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
        m_started = true;
        // unixODBC reads its drivers and data sources from these files only.
        qputenv("ODBCSYSINI", m_dir->path().toLocal8Bit());
        qputenv("ODBCINI", m_dir->filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
        m_link = writeLink(QStringLiteral("plans.udl"), QStringLiteral("vostrel_plans"));
        m_downLink = writeLink(QStringLiteral("down.udl"), QStringLiteral("vostrel_down"));
    }

    void TearDown() override
    {
        Conn().close();
        if (m_started) {
            QProcess::execute(QStringLiteral("bash"), {QStringLiteral(VOSTREL_PGCLUSTER), QStringLiteral("stop"),
                                                       m_dir->path()});
        }
        m_dir.reset();
    }

    // A data link file as Windows writes it: UTF-16 with its header.
    QString writeLink(const QString &name, const QString &source,
                      const QString &user = QStringLiteral("vostrel")) const
    {
        const QString path = m_dir->filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            f.write(enc.encode(QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                              "Provider=MSDASQL.1;Password=\"")
                               + kPassword + QStringLiteral("\";Persist Security Info=True;User ID=")
                               + user + QStringLiteral(";Data Source=") + source + QStringLiteral("\r\n")));
        }
        return path;
    }

    bool m_started = false;
    std::string m_skip;
    std::string m_failure;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_link;
    QString m_downLink;
};

PostgresCluster *g_cluster = nullptr;

// Configured as a data link file of the "MYSQL" kind.
TServerConfig linkConfig(const QString &link)
{
    TServerConfig c;
    c.DBType = int(DatabaseKind::DataLink);
    c.MYSQL.FileName = link;
    return c;
}

} // namespace

bool PreparePlanDatabase(std::string *skipReason)
{
    if (!g_cluster->m_skip.empty()) {
        *skipReason = g_cluster->m_skip;
        return false;
    }
    if (!g_cluster->m_failure.empty()) {
        ADD_FAILURE() << g_cluster->m_failure;
        *skipReason = g_cluster->m_failure;
        return false;
    }
    ConfigureMainConnection(linkConfig(g_cluster->m_link), QString());
    OpenMainConnection();
    DataSet clear(Conn());
    clear.setCommandText(QStringLiteral("delete from TPlan"));
    clear.execSql();
    return true;
}

void ReleasePlanDatabase() { Conn().close(); }

QString UnreachableConnectionString() { return QStringLiteral("FILE NAME=") + g_cluster->m_downLink; }

void ExpectConcurrentFailures(int failures)
{
    // A serialisation conflict is tried again after a random pause, up to five times:
    // while the server is healthy no insert fails.
    EXPECT_EQ(failures, 0);
}

TEST(PostgresConnection, ServerIsReachedThroughTheDataLinkFile)
{
    std::string why;
    if (!PreparePlanDatabase(&why))
        GTEST_SKIP() << why;
    EXPECT_EQ(Conn().dialect(), SqlDialect::PostgreSql);

    // A server that does not answer: the engine's text, without the password.
    ServerConfig = linkConfig(g_cluster->m_downLink);
    ConfigureMainConnection(ServerConfig, QString());
    QString shown;
    try {
        OpenMainConnection();
    } catch (const AppError &e) {
        shown = e.message();
    }
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(kPassword)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("s3cret"))) << shown.toStdString();

    // A wrong password is refused by the server; its text must not echo it either.
    QFile link(g_cluster->m_dir->filePath(QStringLiteral("wrong.udl")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("[oledb]\nProvider=MSDASQL.1;Password=wrong-s3cret;User ID=vostrel;Data Source=vostrel_plans\n");
    link.close();
    ConfigureMainConnection(linkConfig(link.fileName()), QString());
    shown.clear();
    try {
        OpenMainConnection();
    } catch (const AppError &e) {
        shown = e.message();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("password"), Qt::CaseInsensitive)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("wrong-s3cret"))) << shown.toStdString();
    ServerConfig = TServerConfig();
}

TEST(PostgresConnection, SerialisationFailuresAreTriedAgainAFewTimes)
{
    std::string why;
    if (!PreparePlanDatabase(&why))
        GTEST_SKIP() << why;
    const auto exec = [](const QString &sql) {
        DataSet ds(Conn());
        ds.setCommandText(sql);
        ds.execSql();
    };
    // A trigger that refuses the next inserts as the server refuses a transaction it
    // cannot serialise. A sequence counts them: it is not rolled back with them.
    exec(QStringLiteral("CREATE SEQUENCE refusals"));
    exec(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "IF nextval('refusals') <= current_setting('vostrel.refuse')::int THEN "
                        "RAISE EXCEPTION 'could not serialize access due to concurrent update' "
                        "USING ERRCODE = '40001'; END IF; RETURN NEW; END $$"));
    exec(QStringLiteral("CREATE TRIGGER refusing BEFORE INSERT ON TPlan FOR EACH ROW EXECUTE FUNCTION refuse()"));
    const auto attempt = [&](int refusals) {
        exec(QStringLiteral("ALTER DATABASE plans SET vostrel.refuse = %1").arg(refusals));
        exec(QStringLiteral("SELECT setval('refusals', 1, false)"));
        PlanRecord p;
        p.BeginDate = EncodeDateTime({2031, 2, 3}, {10, 0, 0});
        p.TheYear = 2031;
        p.TheMonth = 2;
        p.TheDay = 3;
        p.TheCell = DayOfWeek(EncodeDate(2031, 2, 1)) + 2;
        p.Title = QStringLiteral("refused %1 times").arg(refusals);
        QString error;
        try {
            InsertPlan(p);
        } catch (const AppError &e) {
            error = e.message();
        }
        return std::make_pair(p.ID, error);
    };
    // Four refusals: the fifth try stores it.
    const auto stored = attempt(kInsertTries - 1);
    EXPECT_GT(stored.first, 0) << stored.second.toStdString();
    // Five: the server's own error reaches the caller, nothing is stored.
    const auto refused = attempt(kInsertTries);
    EXPECT_EQ(refused.first, -1);
    EXPECT_TRUE(refused.second.contains(QStringLiteral("could not serialize"))) << refused.second.toStdString();
    EXPECT_EQ(TableRows().size(), 1u);
    exec(QStringLiteral("DROP TRIGGER refusing ON TPlan"));
    exec(QStringLiteral("DROP FUNCTION refuse()"));
    exec(QStringLiteral("DROP SEQUENCE refusals"));
    exec(QStringLiteral("ALTER DATABASE plans RESET vostrel.refuse"));
}

namespace {

// A server that takes connections and never says a word: a socket that listens and
// never accepts (the kernel completes the handshake for it).
class SilentServer {
public:
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
        ::listen(m_fd, 64);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// The month's plans through a fetcher, waiting briefly; the late answer is awaited
// with this thread's events running, and how often a timer ticked meanwhile counted.
PlanFetchResult fetchLate(bool *inTime, int *ticksWhileWaiting)
{
    PlanFetcher fetcher;
    bool arrived = false;
    PlanFetchResult late;
    const PlanFetchResult quick = fetcher.fetchMonth(EncodeDate(2030, 1, 1), 100, inTime,
                                                     [&](const PlanFetchResult &r) {
                                                         late = r;
                                                         arrived = true;
                                                     });
    if (*inTime)
        return quick;
    QTimer ticker;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrived; }, 30000));
    *ticksWhileWaiting = ticks;
    return late;
}

} // namespace

TEST(PostgresConnection, SilentServerIsTreatedAsUnreachableWithoutHoldingUpTheWindow)
{
    std::string why;
    if (!PreparePlanDatabase(&why))
        GTEST_SKIP() << why;
    SilentServer silent;
    const QString silentString = QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DRIVER={PostgreSQL Unicode};"
                                                "SERVER=127.0.0.1;PORT=%1;DATABASE=plans;UID=vostrel;PWD=%2\"")
                                     .arg(silent.port())
                                     .arg(kPassword);
    const QString reachable = Conn().connectionString();

    // The month load asked while the server is silent: the asking thread does not
    // wait for the login timeout, keeps running its events, and the answer is the
    // one of an unreachable server: nothing read, nothing to report.
    Conn().setConnectionString(silentString);
    bool inTime = true;
    int ticks = 0;
    const PlanFetchResult slow = fetchLate(&inTime, &ticks);
    EXPECT_FALSE(inTime);
    EXPECT_GT(ticks, 10);
    EXPECT_FALSE(slow.reached);
    EXPECT_TRUE(slow.error.isEmpty()) << slow.error.toStdString();
    EXPECT_TRUE(slow.rows.empty());

    Conn().setConnectionString(UnreachableConnectionString());
    const PlanFetchResult down = fetchLate(&inTime, &ticks);
    EXPECT_FALSE(down.reached);
    EXPECT_EQ(down.error, slow.error);

    // At start-up the two read alike: the server could not be connected to.
    QString silentText, downText;
    for (auto [cs, text] : {std::pair{silentString, &silentText}, std::pair{UnreachableConnectionString(), &downText}}) {
        Conn().close();
        Conn().setConnectionString(cs);
        try {
            OpenMainConnection();
        } catch (const AppError &e) {
            *text = e.message();
        }
        EXPECT_TRUE(text->contains(QStringLiteral("connection to server"))) << text->toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("Unable to connect"))) << text->toStdString();
        EXPECT_FALSE(text->contains(kPassword)) << text->toStdString();
    }
    Conn().close();
    Conn().setConnectionString(reachable);
}

TEST(PostgresRepeats, UserWithoutCreateRightsGetsTheStatementsForTheAdministrator)
{
    std::string why;
    if (!PreparePlanDatabase(&why))
        GTEST_SKIP() << why;
    {
        DataSet drop(Conn());
        drop.setCommandText(QStringLiteral("DROP TABLE IF EXISTS TPlanRepeat"));
        drop.execSql();
    }
    const QString clerkLink =
        g_cluster->writeLink(QStringLiteral("clerk.udl"), QStringLiteral("vostrel_plans"), QStringLiteral("vostrel_clerk"));
    ConfigureMainConnection(linkConfig(clerkLink), QString());
    OpenMainConnection();

    PlanRecord plan;
    plan.BeginDate = EncodeDateTime({2023, 3, 22}, {8, 0, 0});
    plan.Title = QStringLiteral("Leap birthday");
    plan.TheYear = 2023;
    plan.TheMonth = 3;
    plan.TheDay = 22;
    plan.TheCell = DayOfWeek(EncodeDate(2023, 3, 1)) + 21;
    InsertPlan(plan);
    ASSERT_GT(plan.ID, 0);

    // The plan itself is stored; its rule cannot be, and the reason is the server's.
    QString detail;
    EXPECT_EQ(EnsureRepeatTable(&detail), RepeatTableState::NeedsAdministrator);
    EXPECT_TRUE(detail.contains(QStringLiteral("permission denied"), Qt::CaseInsensitive)) << detail.toStdString();
    const RepeatRule lunar{RepeatKind::YearlyLunar, 1, 0, 0, 0};
    EXPECT_FALSE(StoreRepeatRule(plan, lunar));
    // Reading months goes on as before, without repeating plans.
    int seen = 0;
    EXPECT_TRUE(ForEachRepeatingPlan(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                     [&](const RepeatingPlan &) { ++seen; }));
    EXPECT_EQ(seen, 0);

    // The administrator runs the statements shown and grants the user its rows.
    ConfigureMainConnection(linkConfig(g_cluster->m_link), QString());
    OpenMainConnection();
    for (const QString &statement : RepeatTableStatements()) {
        DataSet admin(Conn());
        admin.setCommandText(statement);
        admin.execSql();
    }
    {
        DataSet grant(Conn());
        grant.setCommandText(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON TPlanRepeat TO vostrel_clerk"));
        grant.execSql();
    }
    ConfigureMainConnection(linkConfig(clerkLink), QString());
    OpenMainConnection();
    ASSERT_TRUE(StoreRepeatRule(plan, lunar));
    std::vector<RepeatingPlan> found;
    // Lunar 2-1 of 2024 is 2024-03-10: the leap-month birthday in the ordinary month.
    EXPECT_TRUE(ForEachRepeatingPlan(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                     [&](const RepeatingPlan &p) { found.push_back(p); }));
    ASSERT_EQ(found.size(), 1u);
    const auto occ = ExpandRepeatingPlan(found[0], EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    ASSERT_EQ(occ.size(), 1u);
    EXPECT_DOUBLE_EQ(occ[0].Record.BeginDate, EncodeDateTime({2024, 3, 10}, {8, 0, 0}));
    Conn().close();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    g_cluster = new PostgresCluster;
    ::testing::AddGlobalTestEnvironment(g_cluster);
    return RUN_ALL_TESTS();
}
