/*
 * Exercises DataConnection and DataSet on SQLite files reached through a file-provider connection
 * string, plus the data-link reader and ResolveConnection, which map a configured string to an
 * engine and a driver target. Helpers build those strings, open connections, capture AppError
 * messages and change files through a separate QSqlDatabase connection, standing in for other
 * programs. Tests that use the shared main connection (Conn, OpenMainConnection) close it before
 * and after, so each starts unopened and leaves nothing open for the next.
 */
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/connectionresolve.h"
#include "storage/dataaccess.h"
#include "storage/databasefile.h"
#include "storage/datalink.h"
#include "storage/serverconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// Same shape as BuildConnectionSettings gives DBType 3, with the path inserted as it stands.
QString jet(const QString &path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
        + QStringLiteral(";Persist Security Info=False");
}

// open() throws AppError on failure; callers either let it fail the test or catch it through
// openError.
void openJet(DataConnection &c, const QString &path)
{
    c.setConnectionString(jet(path));
    c.setProvider(QStringLiteral("MSDASQL.1"));
    c.open();
}

// A new database file, made as the first start makes it, then opened.
void openNewJet(DataConnection &c, const QString &path)
{
    // ASSERT_TRUE in a void helper returns from the helper only, so the calling test continues
    // after a failure here.
    ASSERT_TRUE(CreateDatabaseFile(path));
    openJet(c, path);
}

// Returns the AppError message, or a null QString when open succeeds, so callers test isEmpty; the
// connection is destroyed on return either way.
QString openError(const QString &connectionString, const QString &provider = QStringLiteral("MSDASQL.1"))
{
    DataConnection c;
    c.setConnectionString(connectionString);
    c.setProvider(provider);
    try {
        c.open();
    } catch (const AppError &e) {
        return e.message();
    }
    return QString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// UTF-16LE with a byte-order mark: a header line, a comment line, then the init string and CRLF,
// the layout ParseDataLink reads.
QByteArray utf16Link(const QString &initString)
{
    QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return enc.encode(QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n")
                      + initString + QStringLiteral("\r\n"));
}

} // namespace

TEST(SqliteConnection, NewFileGetsThePlanTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plans.db"));
    {
        DataConnection c;
        openNewJet(c, path);
        EXPECT_EQ(c.dialect(), SqlDialect::Sqlite);
        DataSet ds(c);
        // tbl_name picks the TPlan table itself and the two other schema objects SQLite files
        // under it; sorting makes the list comparable.
        ds.setCommandText(QStringLiteral("select name from sqlite_master where tbl_name='TPlan' order by name"));
        ds.open();
        QStringList names;
        for (; !ds.eof(); ds.next())
            names << ds.fieldAsString(QStringLiteral("NAME"));
        EXPECT_EQ(names, (QStringList{QStringLiteral("TPlan"), QStringLiteral("TPlanBegin"),
                                      QStringLiteral("TPlanMonth")}));
        DataSet ins(c);
        // Lower-case tplan works because SQLite table names ignore case.
        ins.setCommandText(QStringLiteral("insert into tplan (ID, Title) values (5, 'kept')"));
        ins.execSql();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    // Opening the file again keeps what it holds.
    DataConnection c;
    openJet(c, path);
    DataSet ds(c);
    ds.setCommandText(QStringLiteral("select Title from TPlan where ID=5"));
    ds.open();
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.fieldAsString(QStringLiteral("title")), QStringLiteral("kept"));
}

namespace {

// A file changed by a plain SQLite connection, as another program (or a first start
// killed half-way) leaves it.
void shapeFile(const QString &path, const QStringList &statements)
{
    {
        // A named connection keeps Qt's default one untouched; the inner block destroys db and q
        // before removeDatabase, which Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shaper"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &sql : statements)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        // finish releases the statement so close leaves no query active.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shaper"));
}

// Opening through DataConnection first, so any schema that opening adds is in the list.
QStringList schemaNames(const QString &path)
{
    DataConnection c;
    openJet(c, path);
    DataSet ds(c);
    ds.setCommandText(QStringLiteral("select name from sqlite_master order by name"));
    ds.open();
    QStringList names;
    for (; !ds.eof(); ds.next())
        names << ds.fieldAsString(QStringLiteral("name"));
    return names;
}

} // namespace

// Each row leaves an existing file with no tables in a different way; opening must then create the
// plan schema rather than refuse the file.
TEST(SqliteConnection, FileWithoutAnyTableGetsThePlanTableWhateverItsSize)
{
    // A first start that was killed between switching the journal and making the
    // table left a 4096-byte file with no table; before, every later start refused it.
    const QStringList planSchema{QStringLiteral("TPlan"), QStringLiteral("TPlanBegin"), QStringLiteral("TPlanMonth")};
    struct Row {
        const char *what;
        QStringList statements;
    };
    const Row rows[] = {
        {"journal switched, no table", {QStringLiteral("PRAGMA journal_mode=WAL")}},
        {"classic journal, page size set", {QStringLiteral("PRAGMA page_size=8192"), QStringLiteral("VACUUM")}},
        {"a table made and dropped again",
         {QStringLiteral("CREATE TABLE x (a)"), QStringLiteral("DROP TABLE x")}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plans.db"));
        ASSERT_TRUE(CreateDatabaseFile(path));
        shapeFile(path, r.statements);
        // A non-empty file, so the case covered is an existing table-less database rather than a
        // zero-byte one.
        ASSERT_GT(QFileInfo(path).size(), 0);
        EXPECT_EQ(schemaNames(path), planSchema);
        // The main connection accepts it.
        Conn().close();
        Conn().setConnectionString(jet(path));
        EXPECT_NO_THROW(OpenMainConnection());
        Conn().close();
    }
}

// A file holding a table or view of another program is refused with a message naming TPlan and is
// left byte for byte as it was.
TEST(SqliteConnection, FileWithTablesOfItsOwnIsNeverWritten)
{
    QTemporaryDir dir;
    struct Row {
        const char *what;
        QStringList statements;
    };
    const Row rows[] = {
        {"another program's table", {QStringLiteral("CREATE TABLE Customers (id integer, name text)")}},
        {"only a view", {QStringLiteral("CREATE VIEW v AS SELECT 1 AS one")}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets its own file, named from its description with spaces replaced, so both
        // live in one folder.
        const QString path = dir.filePath(QString::fromLatin1(r.what).replace(u' ', u'_') + QStringLiteral(".db"));
        ASSERT_TRUE(CreateDatabaseFile(path));
        shapeFile(path, r.statements);
        const QByteArray before = readFile(path);
        Conn().close();
        Conn().setConnectionString(jet(path));
        QString error;
        try {
            OpenMainConnection();
        } catch (const AppError &e) {
            error = e.message();
        }
        Conn().close();
        EXPECT_TRUE(error.contains(QStringLiteral("TPlan"))) << error.toStdString();
        EXPECT_EQ(readFile(path), before);
        // Switching the journal to write-ahead mode would leave a -wal file beside the database,
        // so its absence shows the journal was not switched.
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    }
}

TEST(SqliteConnection, MissingFileIsNeverMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typo.db"));
    // The message names the path and "does not exist", and no empty file is created in its place.
    const QString error = openError(jet(path));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    // Names with characters that mean something in a URI stay plain file names.
    for (const char *name : {"a?mode=rwc.db", "b#c.db", "100%.db", "pl an 计划.db"}) {
        // Each name holds '?', '#', '%' or spaces and non-ASCII letters, which a URI would read as
        // query, fragment or escape.
        const QString odd = dir.filePath(QString::fromUtf8(name));
        EXPECT_FALSE(openError(jet(odd)).isEmpty()) << name;
        // The folder must stay empty after the failed open: no file under the odd name nor under a
        // cut-short one.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << name;
        ASSERT_TRUE(CreateDatabaseFile(odd));
        EXPECT_EQ(openError(jet(odd)), QString()) << name;
        // Three entries: TPlan and its two objects, created on first open.
        EXPECT_EQ(schemaNames(odd).size(), 3) << name;
        // Clears the folder so the next name's emptiness check starts clean.
        for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
    }
}

namespace {

QString pragma(DataConnection &c, const char *name)
{
    DataSet ds(c);
    ds.setCommandText(QStringLiteral("PRAGMA ") + QLatin1String(name));
    ds.open();
    return ds.eof() ? QString() : ds.asString(0);
}

} // namespace

TEST(SqliteConnection, OnlyWriteAheadFilesSkipTheDiskSyncAtCommit)
{
    QTemporaryDir dir;
    DataConnection fresh;
    openNewJet(fresh, dir.filePath(QStringLiteral("new.db")));
    // A file made by CreateDatabaseFile uses the write-ahead journal.
    EXPECT_EQ(pragma(fresh, "journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(pragma(fresh, "synchronous"), QStringLiteral("1")); // NORMAL

    // A file made elsewhere with the classic journal keeps full syncing (2).
    const QString path = dir.filePath(QStringLiteral("classic.db"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // Having a TPlan table makes the file acceptable as it is, so opening neither adds the
        // schema nor switches its journal.
        ASSERT_TRUE(q.exec(QStringLiteral("create table TPlan (ID integer)")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    DataConnection classic;
    openJet(classic, path);
    EXPECT_EQ(pragma(classic, "journal_mode"), QStringLiteral("delete"));
    EXPECT_EQ(pragma(classic, "synchronous"), QStringLiteral("2"));
}

TEST(SqliteConnection, FileThatIsNotADatabaseIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    // An 18-byte header with embedded zero bytes plus 4000 filler bytes: not an SQLite file, so
    // opening must report it and leave every byte unchanged.
    const QByteArray content = QByteArray("Standard Jet DB\0\0\0", 18) + QByteArray(4000, '\x5a');
    writeFile(path, content);
    const QString error = openError(jet(path));
    EXPECT_TRUE(error.contains(QStringLiteral("not a database"))) << error.toStdString();
    EXPECT_EQ(readFile(path), content);
}

TEST(SqliteConnection, FolderAsDataSourceFails)
{
    // No file name configured: the data source is the executable's folder itself.
    QTemporaryDir dir;
    // Trailing slash, as BuildConnectionSettings gives when FileName is empty.
    const QString error = openError(jet(dir.path() + u'/'));
    EXPECT_TRUE(error.contains(QStringLiteral("folder"))) << error.toStdString();
    // A path under folders that do not exist fails too.
    EXPECT_TRUE(openError(jet(dir.filePath(QStringLiteral("missing/sub/plans.db")))).size() > 0);
}

TEST(SqliteConnection, LockedFileFailsWithoutLosingData)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plans.db"));
    {
        DataConnection c;
        openNewJet(c, path);
        DataSet ins(c);
        ins.setCommandText(QStringLiteral("insert into TPlan (ID, Title) values (1, 'first')"));
        ins.execSql();
    }
    {
        // Another program holding the file exclusively.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(path);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // Exclusive locking mode plus BEGIN EXCLUSIVE and an uncommitted update keep the file
        // locked while the other open is tried.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(q.exec(QStringLiteral("update TPlan set Title='changed' where ID=1")));

        const QString error = openError(jet(path));
        EXPECT_TRUE(error.contains(QStringLiteral("locked"))) << error.toStdString();

        // The rollback discards the update, so the later read must still see 'first'.
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    DataConnection c;
    openJet(c, path);
    DataSet ds(c);
    ds.setCommandText(QStringLiteral("select Title from TPlan where ID=1"));
    ds.open();
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.fieldAsString(QStringLiteral("Title")), QStringLiteral("first"));
}

TEST(DataSet, FieldsAndParameters)
{
    // With '-' as date separator and HH:mm:ss as long time, a date field reads as "2006-08-15
    // 14:30:00"; the time format is reset at the end.
    SetProcessDateFormats(QLatin1Char('-'));
    SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
    QTemporaryDir dir;
    DataConnection c;
    openNewJet(c, dir.filePath(QStringLiteral("p.db")));
    // DayNumber counts days as a double, so one second is 1.0/86400.
    const DayNumber when = EncodeDateTime({2006, 8, 15}, {14, 30, 0});
    DataSet ins(c);
    ins.setCommandText(QStringLiteral("insert into TPlan (ID,Title,BeginDate,Status) values (1,:VTitle,:VBeginDate,2)"));
    // Parameter names bind with or without the leading colon, as the next line shows; the quotes,
    // semicolon and comment marker come back unchanged, so the value is bound as data.
    ins.setTextParameter(QStringLiteral(":VTitle"), QStringLiteral("it's \"quoted\"; --"));
    ins.setDateTimeParameter(QStringLiteral("VBeginDate"), when);
    ins.execSql();

    DataSet ds(c);
    ds.setCommandText(QStringLiteral("select * from tPlan where BeginDate>:VBeginDate and BeginDate<:VEndDate"));
    // A window of one second each side of the stored moment, with strict comparisons in the query.
    ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), when - 1.0 / 86400);
    ds.setDateTimeParameter(QStringLiteral(":VEndDate"), when + 1.0 / 86400);
    ds.open();
    ASSERT_FALSE(ds.eof());
    EXPECT_EQ(ds.fieldAsString(QStringLiteral("TITLE")), QStringLiteral("it's \"quoted\"; --"));
    EXPECT_EQ(ds.fieldAsInteger(QStringLiteral("status")), 2);
    // A NULL column reads as 0 through fieldAsInteger and as a null QString through fieldAsString.
    EXPECT_EQ(ds.fieldAsInteger(QStringLiteral("priority")), 0); // NULL
    EXPECT_EQ(ds.fieldAsString(QStringLiteral("priority")), QString());
    EXPECT_DOUBLE_EQ(ds.fieldAsDateTime(QStringLiteral("begindate")), when);
    EXPECT_EQ(ds.fieldAsString(QStringLiteral("BeginDate")), QStringLiteral("2006-08-15 14:30:00"));
    EXPECT_THROW(ds.fieldAsInteger(QStringLiteral("NoSuchColumn")), AppError);
    ds.next();
    EXPECT_TRUE(ds.eof());

    DataSet bad(c);
    bad.setCommandText(QStringLiteral("select * from NoSuchTable"));
    // SQL errors surface as AppError when open runs.
    EXPECT_THROW(bad.open(), AppError);
    SetLongTimeFormat(QString());
}

TEST(DataSet, NowCountsInDaysOnTheDatabaseClock)
{
    QTemporaryDir dir;
    DataConnection c;
    openNewJet(c, dir.filePath(QStringLiteral("p.db")));
    const DayNumber fixed = EncodeDateTime({2024, 2, 29}, {23, 59, 30});
    // setClock replaces the time source that Now() in SQL reads.
    c.setClock([fixed] { return fixed; });
    DataSet ds(c);
    // A moment 30 seconds ahead is half a minute away.
    ds.setCommandText(QStringLiteral("select Now() as N, ((:VBeginDate-Now())*24*60) as Minutes"));
    ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), fixed + 30.0 / 86400);
    ds.open();
    EXPECT_DOUBLE_EQ(ds.fieldAsDateTime(QStringLiteral("n")), fixed);
    // Reads by position via fieldIndex instead of by name.
    EXPECT_NEAR(ds.asDateTime(ds.fieldIndex(QStringLiteral("minutes"))), 0.5, 1e-6);
}

TEST(DataLink, Reading)
{
    // The header, comment line and CRLF are dropped; only the init string comes back.
    EXPECT_EQ(ParseDataLink(utf16Link(QStringLiteral("Provider=MSDASQL.1;Data Source=plans"))),
              QStringLiteral("Provider=MSDASQL.1;Data Source=plans"));
    // Plain UTF-8 with LF endings and blank lines is accepted too, and non-ASCII text is kept.
    EXPECT_EQ(ParseDataLink("[oledb]\n; comment\n\nProvider=MSDASQL.1;Data Source=计划\n"),
              QStringLiteral("Provider=MSDASQL.1;Data Source=计划"));
    struct Row { QByteArray bytes; const char *why; };
    const Row bad[] = {
        {QByteArray(), "empty"},
        {utf16Link(QString()), "header only"},
        {QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10), "binary"},
        {QByteArray("\xff\xfe\x00\xd8", 4), "broken UTF-16"},
        {QByteArray("Provider=\xc3(bad"), "broken UTF-8"},
    };
    // Each of these throws: no bytes, a header without an init string, binary data, and text that
    // fails to decode.
    for (const Row &r : bad)
        EXPECT_THROW(ParseDataLink(r.bytes), AppError) << r.why;

    QTemporaryDir dir;
    EXPECT_THROW(ReadDataLinkFile(dir.filePath(QStringLiteral("missing.udl"))), AppError);
    // A folder given as the link file also throws.
    EXPECT_THROW(ReadDataLinkFile(dir.path()), AppError);
}

TEST(ResolveConnection, ProvidersOnThisPlatform)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("my.udl"));
    writeFile(link, utf16Link(QStringLiteral("Provider=MSDASQL.1;Password=pw;Persist Security Info=True;"
                                             "User ID=me;Data Source=plans")));
    struct Row { QString cs; QString provider; DataEngine engine; QString target; };
    // Worked rows: "Password=p;w" is unquoted, so parsing yields p and drops "w", giving PWD=p;
    // "srv,1433" splits into SERVER and PORT; integrated security becomes Trusted_Connection=Yes;
    // "t{g}r" is wrapped in braces with its '}' doubled; FILE NAME reads the link, whose Data
    // Source becomes the DSN; Extended Properties pass through with a ';' added.
    const Row rows[] = {
        {jet(QStringLiteral("/d/p.mdb")), QStringLiteral("MSDASQL.1"), DataEngine::Sqlite, QStringLiteral("/d/p.mdb")},
        {QStringLiteral("Provider=SQLOLEDB.1;Password=p;w;User ID=sa;Initial Catalog=plans;Data Source=srv,1433;"
                        "Persist Security Info=True"),
         QStringLiteral("SQLOLEDB"), DataEngine::Odbc,
         QStringLiteral("DRIVER=FreeTDS;SERVER=srv;PORT=1433;DATABASE=plans;UID=sa;PWD=p;ClientCharset=UTF-8;")},
        {QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;User ID=srv;"
                        "Initial Catalog=plans;Data Source=srv"),
         QStringLiteral("SQLOLEDB"), DataEngine::Odbc,
         QStringLiteral("DRIVER=FreeTDS;SERVER=srv;DATABASE=plans;Trusted_Connection=Yes;ClientCharset=UTF-8;")},
        {QStringLiteral("Provider=OraOLEDB.Oracle.1;Password=t{g}r;User ID=scott;Data Source=orcl;"
                        "Persist Security Info=True"),
         QStringLiteral("MSDASQL.1"), DataEngine::Odbc, QStringLiteral("DSN=orcl;UID=scott;PWD={t{g}}r};")},
        {QStringLiteral("FILE NAME=") + link, QStringLiteral("MSDASQL.1"), DataEngine::Odbc,
         QStringLiteral("DSN=plans;UID=me;PWD=pw;")},
        {QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DSN=my;SERVER=h;DATABASE=d\""),
         QStringLiteral("MSDASQL.1"), DataEngine::Odbc, QStringLiteral("DSN=my;SERVER=h;DATABASE=d;")},
    };
    for (const Row &r : rows) {
        const ResolvedConnection rc = ResolveConnection(r.cs, r.provider);
        EXPECT_EQ(rc.engine, r.engine) << r.cs.toStdString();
        EXPECT_EQ(rc.target, r.target) << r.cs.toStdString();
    }
    // A password read from the link file is also listed among the secrets to mask.
    EXPECT_EQ(ResolveConnection(QStringLiteral("FILE NAME=") + link, QStringLiteral("MSDASQL.1")).secrets,
              QStringList{QStringLiteral("pw")});

    // What fails to open, each with its own reason.
    writeFile(dir.filePath(QStringLiteral("nosource.udl")), utf16Link(QStringLiteral("Provider=MSDASQL.1;User ID=x")));
    writeFile(dir.filePath(QStringLiteral("empty.udl")), QByteArray());
    const QString failing[] = {
        QString(), // an unknown kind sets no string
        QStringLiteral("FILE NAME=") + dir.filePath(QStringLiteral("missing.udl")),
        QStringLiteral("FILE NAME=") + dir.filePath(QStringLiteral("empty.udl")),
        QStringLiteral("FILE NAME=") + dir.filePath(QStringLiteral("nosource.udl")),
        QStringLiteral("FILE NAME="),
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False"),
        QStringLiteral("Provider=SQLNCLI11;Data Source=srv"),
    };
    for (const QString &cs : failing)
        EXPECT_FALSE(openError(cs).isEmpty()) << cs.toStdString();
}

// An unknown provider name that contains the password: the main connection's message reports the
// missing provider without showing the password.
TEST(MainConnection, ErrorsShowNoPasswordAndStatementsSayCantConnect)
{
    TServerConfig config;
    config.DBType = 1;
    config.ORACLE = {QStringLiteral("Vendor.hunter2"), QStringLiteral("orcl"), QStringLiteral("u"),
                     QStringLiteral("hunter2")};
    // The global ServerConfig is set here and reset at the end, so later tests see a default one.
    ServerConfig = config;
    ConfigureMainConnection(config, QString()); // no file of the program folder is named
    QString shown;
    try {
        OpenMainConnection();
    } catch (const AppError &e) {
        shown = e.message();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Provider cannot be found"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("hunter2"))) << shown.toStdString();
    try {
        // Statement-level opening hides the detail behind a fixed message, and
        // TryOpenDataConnection returns nullptr instead of throwing.
        OpenDataConnection();
        ADD_FAILURE() << "opened";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Can't Connect to DataBase Server"));
    }
    EXPECT_EQ(TryOpenDataConnection(), nullptr);
    ServerConfig = TServerConfig();
}

// A failed open is not kept: each request tries the main connection again, so a database file that
// appears later is used without a restart.
TEST(MainConnection, DatabaseReachableLaterIsUsedWithoutRestart)
{
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("later"));
    Conn().close();
    Conn().setConnectionString(jet(sub + QStringLiteral("/plans.db")));
    EXPECT_THROW(OpenMainConnection(), AppError); // its folder does not exist yet
    EXPECT_EQ(TryOpenDataConnection(), nullptr);
    ASSERT_TRUE(QDir().mkpath(sub));
    // A folder alone is not a database: nothing is made in it.
    EXPECT_EQ(TryOpenDataConnection(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(sub + QStringLiteral("/plans.db")));
    // The file arrives (a disk mounted, say): the next statement uses it.
    ASSERT_TRUE(CreateDatabaseFile(sub + QStringLiteral("/plans.db")));
    EXPECT_NE(TryOpenDataConnection(), nullptr);
    Conn().close();
}
