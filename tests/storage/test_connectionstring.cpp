/*
 * Checks how BuildConnectionSettings turns a TServerConfig into a connection string and a provider
 * name for each DBType, how ParseConnectionString splits such a string into key/value pairs that
 * ConnectionValue reads back, and how MaskSecrets hides configured passwords in text. The
 * file-based kind (DBType 3) builds its path from the executable's folder, which these tests pin
 * through SetExecutableDirOverride inside a scope guard, so every later test sees the override
 * undone.
 */
#include "storage/connectionstring.h"
#include "storage/serverconfig.h"
#include "storage/storagepaths.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// Scope guard: the constructor sets the folder override and the destructor resets it with a null
// QString, so a failing EXPECT inside the scope still leaves later tests without the override.
struct ExeDirScope {
    explicit ExeDirScope(const QString &dir) { SetExecutableDirOverride(dir); }
    ~ExeDirScope() { SetExecutableDirOverride(QString()); }
};

} // namespace

TEST(ConnectionSettings, SqlServerWithOperatingSystemLogin)
{
    TServerConfig c;
    c.DBType = 0;
    c.SQLServer.ServerName = QStringLiteral("srv");
    c.SQLServer.DataBase = QStringLiteral("plans");
    // With no user name set, this kind gives integrated security, and the server name also fills
    // the User ID slot.
    const ConnectionSettings s = BuildConnectionSettings(c);
    // The server name stands as user ID and data source; nothing follows the data source.
    EXPECT_EQ(s.connectionString,
              QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;"
                             "User ID=srv;Initial Catalog=plans;Data Source=srv"));
    // The provider is the short name, although the string itself names version 1.
    EXPECT_EQ(s.provider, QStringLiteral("SQLOLEDB"));
}

TEST(ConnectionSettings, SqlServerWithUser)
{
    TServerConfig c;
    c.DBType = 0;
    // Aggregate order, as the expected string shows: server name, database, user, password.
    c.SQLServer = {QStringLiteral("srv"), QStringLiteral("plans"), QStringLiteral("sa"), QStringLiteral("pw")};
    const ConnectionSettings s = BuildConnectionSettings(c);
    EXPECT_EQ(s.connectionString,
              QStringLiteral("Provider=SQLOLEDB.1;Password=pw;User ID=sa;Initial Catalog=plans;"
                             "Data Source=srv;Persist Security Info=True"));
    EXPECT_EQ(s.provider, QStringLiteral("SQLOLEDB"));
}

TEST(ConnectionSettings, OracleDataLinkAndUnknownKinds)
{
    TServerConfig c;
    c.DBType = 1;
    c.ORACLE = {QStringLiteral("OraOLEDB.Oracle.1"), QStringLiteral("orcl"), QStringLiteral("scott"),
                QStringLiteral("tiger")};
    ConnectionSettings s = BuildConnectionSettings(c);
    EXPECT_EQ(s.connectionString, QStringLiteral("Provider=OraOLEDB.Oracle.1;Password=tiger;User ID=scott;"
                                                 "Data Source=orcl;Persist Security Info=True"));
    // Kind 1 puts the configured provider inside the string, yet the separate provider value falls
    // back to MSDASQL.1.
    EXPECT_EQ(s.provider, QStringLiteral("MSDASQL.1"));

    c.DBType = 2;
    // A path containing a space passes through unquoted after FILE NAME=.
    c.MYSQL.FileName = QStringLiteral("links/my sql.udl");
    s = BuildConnectionSettings(c);
    EXPECT_EQ(s.connectionString, QStringLiteral("FILE NAME=links/my sql.udl"));
    EXPECT_EQ(s.provider, QStringLiteral("MSDASQL.1"));

    // Each of these kinds outside 0 to 3, whether small, negative or large, gives a null string
    // but still the fallback provider.
    for (int kind : {4, -1, 10000}) {
        c.DBType = kind;
        s = BuildConnectionSettings(c);
        EXPECT_EQ(s.connectionString, QString()) << kind;
        EXPECT_EQ(s.provider, QStringLiteral("MSDASQL.1")) << kind;
    }
}

TEST(ConnectionSettings, AccessFileBesideTheExecutable)
{
    TServerConfig c;
    c.DBType = 3;
    c.Access.FileName = QStringLiteral("data.mdb");
    {
        // The configuration's own example: data.mdb with the executable in C:\Apps\.
        ExeDirScope exe(QStringLiteral("C:\\Apps\\"));
        EXPECT_EQ(BuildConnectionSettings(c).connectionString,
                  QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Apps\\data.mdb;"
                                 "Persist Security Info=False"));
    }
    // No trailing slash here, yet the result is "/opt/vostrel/data.mdb", while "C:\Apps\" above
    // gets no extra separator: the builder adds one only when the folder lacks it.
    ExeDirScope exe(QStringLiteral("/opt/vostrel"));
    EXPECT_EQ(BuildConnectionSettings(c).connectionString,
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/vostrel/data.mdb;"
                             "Persist Security Info=False"));
    // No file name: the data source is the folder itself.
    c.Access.FileName.clear();
    EXPECT_EQ(BuildConnectionSettings(c).connectionString,
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/vostrel/;"
                             "Persist Security Info=False"));
}

TEST(ConnectionString, Pairs)
{
    // Expected five pairs: spaces around keys and values are trimmed; "junk" has no '=' and is
    // dropped; double quotes protect ';' and "" stands for one quote; single quotes use '' the
    // same way; "Empty=" keeps an empty value.
    const auto parts = ParseConnectionString(
        QStringLiteral(" Provider = MSDASQL.1 ;junk;Password=\"a;b\"\"c\";User ID='it''s';"
                       "Extended Properties=\"DSN=x;UID=y\";Empty=;"));
    ASSERT_EQ(parts.size(), 5u);
    // Key lookup ignores case.
    EXPECT_EQ(ConnectionValue(parts, QStringLiteral("provider")), QStringLiteral("MSDASQL.1"));
    EXPECT_EQ(ConnectionValue(parts, QStringLiteral("PASSWORD")), QStringLiteral("a;b\"c"));
    EXPECT_EQ(ConnectionValue(parts, QStringLiteral("user id")), QStringLiteral("it's"));
    EXPECT_EQ(ConnectionValue(parts, QStringLiteral("Extended Properties")), QStringLiteral("DSN=x;UID=y"));
    // The present flag tells an empty value apart from a missing key, since both return an empty
    // string.
    bool present = false;
    EXPECT_EQ(ConnectionValue(parts, QStringLiteral("Empty"), &present), QString());
    EXPECT_TRUE(present);
    ConnectionValue(parts, QStringLiteral("Data Source"), &present);
    EXPECT_FALSE(present);
}

TEST(ConnectionString, MaskSecrets)
{
    TServerConfig c;
    c.SQLServer.PassWord = QStringLiteral("pw");
    c.ORACLE.Password = QStringLiteral("pw2x");
    // Each secret becomes four asterisks whatever its length, and "pw2x" is masked whole rather
    // than as "****2x", so the shorter secret "pw" does not cut into it.
    EXPECT_EQ(MaskSecrets(QStringLiteral("login pw2x failed; Password=pw;"), ConfiguredSecrets(c)),
              QStringLiteral("login **** failed; Password=****;"));
    // A list holding only a null secret changes nothing.
    EXPECT_EQ(MaskSecrets(QStringLiteral("nothing here"), {QString()}), QStringLiteral("nothing here"));
}
