// Which embedded database file the configuration means, and what happens before it
// is opened: made on the very first start only, copied when it lies beside a
// program that cannot write there, and reported (never made) when it is missing.
#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/dataaccess.h"
#include "storage/databasefile.h"
#include "storage/serverconfig.h"
#include "storage/storagepaths.h"
#include "tests/platform/smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace vostrel;

namespace {

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_exe.isValid());
        ASSERT_TRUE(m_data.isValid());
        m_oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }
    void TearDown() override
    {
        Conn().close();
        Conn().setConnectionString(QString());
        qputenv("XDG_DATA_HOME", m_oldData);
        ServerConfigSource = ServerConfigOrigin();
    }
    QString exeFile(const QString &name) const { return QDir(m_exe.path()).filePath(name); }
    QString userDir() const { return QDir(m_data.path()).filePath(QStringLiteral("vostrel")); }
    QString userFile(const QString &name) const { return QDir(userDir()).filePath(name); }
    // Every file under both folders: what "creates nothing" is checked against.
    QStringList allFiles() const
    {
        QStringList files;
        for (const QTemporaryDir *d : {&m_exe, &m_data}) {
            QDir dir(d->path());
            for (const QFileInfo &i : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
                files << i.fileName();
        }
        return files;
    }
    static TServerConfig access(const QString &fileName)
    {
        TServerConfig c;
        c.DBType = int(DatabaseKind::Access);
        c.Access.FileName = fileName;
        return c;
    }
    QString configureError(const TServerConfig &c) const
    {
        try {
            ConfigureMainConnection(c, m_exe.path());
        } catch (const AppError &e) {
            return e.message();
        }
        return QString();
    }

    QTemporaryDir m_exe;
    QTemporaryDir m_data;
    QByteArray m_oldData;
};

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A real database with one plan, in the write-ahead mode the program gives its
// files. With `keepOpen` the row stays in the journal beside the file (nothing has
// copied it into the file yet) until the returned connection closes.
QString makePlanFile(const QString &path, const char *connectionName)
{
    EXPECT_TRUE(CreateDatabaseFile(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(connectionName));
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE TPlan (ID integer primary key, Title text, BeginDate real, "
                                      "Status integer, priority integer, TheYear integer, TheMonth integer, "
                                      "TheDay integer, TheCell integer)")));
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO TPlan (ID, Title) VALUES (7, 'kept in the journal')")));
    return path;
}

QStringList titlesIn(const QString &path)
{
    DataConnection c;
    c.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    c.open();
    DataSet ds(c);
    ds.setCommandText(QStringLiteral("select Title from TPlan order by ID"));
    ds.open();
    QStringList titles;
    for (; !ds.eof(); ds.next())
        titles << ds.fieldAsString(QStringLiteral("Title"));
    return titles;
}

} // namespace

TEST_F(DatabaseFile, LookupOfAbsoluteAndRelativeNames)
{
    using State = DatabaseFileLookup::State;
    touch(userFile(QStringLiteral("mine.db")));
    touch(exeFile(QStringLiteral("beside.db")));
    touch(exeFile(QStringLiteral("both.db")));
    touch(userFile(QStringLiteral("both.db")));
    touch(exeFile(QStringLiteral("sub/deep.db")));
    const QString absolute = m_data.filePath(QStringLiteral("elsewhere/plans.db"));
    touch(absolute);
    struct Row {
        QString name;
        State state;
        QString path;
    };
    const Row rows[] = {
        // An absolute name is used as it stands, never joined to the program's folder.
        {absolute, State::Found, absolute},
        {m_data.filePath(QStringLiteral("unmounted/plans.db")), State::Missing,
         m_data.filePath(QStringLiteral("unmounted/plans.db"))},
        // A relative one: the user's folder first, then beside the program.
        {QStringLiteral("mine.db"), State::Found, userFile(QStringLiteral("mine.db"))},
        {QStringLiteral("beside.db"), State::Found, exeFile(QStringLiteral("beside.db"))},
        {QStringLiteral("both.db"), State::Found, userFile(QStringLiteral("both.db"))},
        {QStringLiteral("sub/deep.db"), State::Found, exeFile(QStringLiteral("sub/deep.db"))},
        // Nowhere: only the default name is made (beside a writable program).
        {QString::fromLatin1(kDefaultDatabaseName), State::MakeDefault,
         exeFile(QString::fromLatin1(kDefaultDatabaseName))},
        {QStringLiteral("typo.db"), State::Missing, exeFile(QStringLiteral("typo.db"))},
        {QStringLiteral("sub/vostrel.db"), State::Missing, exeFile(QStringLiteral("sub/vostrel.db"))},
    };
    for (const Row &r : rows) {
        const DatabaseFileLookup l = LookupDatabaseFile(m_exe.path(), r.name);
        EXPECT_EQ(int(l.state), int(r.state)) << r.name.toStdString();
        EXPECT_EQ(QDir::cleanPath(l.path), QDir::cleanPath(r.path)) << r.name.toStdString();
    }
}

TEST_F(DatabaseFile, AbsoluteNameReachesTheConnectionAsItStands)
{
    const QString absolute = m_data.filePath(QStringLiteral("plans.db"));
    ASSERT_TRUE(CreateDatabaseFile(absolute));
    EXPECT_EQ(configureError(access(absolute)), QString());
    EXPECT_TRUE(Conn().connectionString().contains(QStringLiteral("Data Source=") + absolute + u';'))
        << Conn().connectionString().toStdString();
    OpenMainConnection();
    EXPECT_TRUE(Conn().isOpen());
}

TEST_F(DatabaseFile, MissingNamedFileIsAnErrorNamingItAndNothingIsMade)
{
    struct Row {
        QString name;
        QStringList mentioned; // the texts the message must name
    };
    const QString absolute = m_data.filePath(QStringLiteral("unmounted/plans.db"));
    const Row rows[] = {
        {QStringLiteral("typo.db"),
         {exeFile(QStringLiteral("typo.db")), m_exe.path(), userDir()}},
        {absolute, {absolute}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        const QStringList before = allFiles();
        const QString error = configureError(access(r.name));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open the database"))) << error.toStdString();
        for (const QString &m : r.mentioned)
            EXPECT_TRUE(error.contains(m)) << error.toStdString() << " lacks " << m.toStdString();
        // The string still names the file, so that later statements try it again...
        EXPECT_FALSE(Conn().connectionString().isEmpty());
        // ...and none of them makes it either.
        EXPECT_EQ(TryOpenDataConnection(), nullptr);
        EXPECT_THROW(OpenMainConnection(), AppError);
        EXPECT_EQ(allFiles(), before);
    }
}

TEST_F(DatabaseFile, OnlyTheDefaultFileIsMadeAndItBelongsToItsUser)
{
    EXPECT_EQ(configureError(access(QString::fromLatin1(kDefaultDatabaseName))), QString());
    const QString made = exeFile(QString::fromLatin1(kDefaultDatabaseName));
    ASSERT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(QFileInfo(made).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    OpenMainConnection(); // its table comes with the first open
    EXPECT_EQ(titlesIn(made), QStringList());
    // An existing file is kept as it is.
    EXPECT_TRUE(CreateDatabaseFile(made));
    EXPECT_GT(QFileInfo(made).size(), 0);
}

TEST_F(DatabaseFile, NoDatabaseNamedSaysWhereDbsetIniWasLookedFor)
{
    struct Row {
        const char *what;
        std::function<void()> prepare;
        QStringList mentioned;
    };
    const QString ini = exeFile(QStringLiteral("dbset.ini"));
    const Row rows[] = {
        {"no dbset.ini", [] {}, {QStringLiteral("dbset.ini"), m_exe.path(), userDir()}},
        // Root reads any file, so a folder stands for one that cannot be read.
        {"dbset.ini is a folder", [&] { QDir().mkpath(ini); }, {ini, QStringLiteral("folder")}},
        {"dbset.ini without a file name",
         [&] {
             QDir().rmdir(ini);
             QFile f(ini);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[DATABASE SERVER]\nDBType=3\n");
         },
         {ini, QStringLiteral("FileName")}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        r.prepare();
        LoadServerConfig(m_exe.path());
        const QString error = configureError(ServerConfig);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open the database"))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("it is a folder, not a file"))) << error.toStdString();
        for (const QString &m : r.mentioned)
            EXPECT_TRUE(error.contains(m)) << error.toStdString() << " lacks " << m.toStdString();
    }
    ServerConfig = TServerConfig();
}

TEST_F(DatabaseFile, CopyCarriesTheRowsStillInTheJournal)
{
    const QString from = makePlanFile(exeFile(QStringLiteral("plans.db")), "source");
    ASSERT_GT(QFileInfo(from + QStringLiteral("-wal")).size(), 0);
    const QString to = userFile(QStringLiteral("plans.db"));
    QString error;
    ASSERT_TRUE(CopyDatabaseFile(from, to, &error)) << error.toStdString();
    QSqlDatabase::removeDatabase(QStringLiteral("source"));
    EXPECT_EQ(titlesIn(to), QStringList{QStringLiteral("kept in the journal")});
    EXPECT_EQ(QFileInfo(to).permissions() & (QFile::ReadOther | QFile::WriteOther), QFileDevice::Permissions());
    // A copy that cannot be written leaves nothing half-made behind.
    const QString blocked = userFile(QStringLiteral("blocked"));
    QDir().mkpath(blocked + QStringLiteral("/x.db"));
    EXPECT_FALSE(CopyDatabaseFile(from, blocked + QStringLiteral("/x.db"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A copy onto a full disk: nothing is left in its place, so the next start does not
// find a cut-off database and take it for the calendar.
TEST(DatabaseCopy, OnAFullDiskLeavesNothingBehind)
{
    test::SmallTmpfs disk("size=256k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    QTemporaryDir source;
    const QString from = source.filePath(QStringLiteral("plans.db"));
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The room there is and a little more: the last bytes wait in a buffer.
        f.write(QByteArray(256 * 1024 + 1000, 's'));
    }
    const QString to = disk.path(QStringLiteral("plans.db"));
    QString error;
    EXPECT_FALSE(CopyDatabaseFile(from, to, &error));
    EXPECT_EQ(error, QStringLiteral("\"%1\": No space left on device").arg(to));
    EXPECT_FALSE(QFileInfo::exists(to));
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList());
}
