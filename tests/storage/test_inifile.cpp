#include "storage/inifile.h"
#include "storage/serverconfig.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

IniFile iniOf(const char *text) { return IniFile::fromBytes(QByteArray(text)); }

} // namespace

TEST(IniInteger, Forms)
{
    const int def = 77;
    struct Row { const char *text; int expected; };
    const Row rows[] = {
        {"12", 12}, {"-5", -5}, {"+7", 7}, {"007", 7},
        {"$1F", 31}, {"$ff", 255}, {"-$10", -16},
        {"0x1", 1},   // the configuration's own example: 0x1 reads as 1
        {"0X1a", 26},
        {"one", def}, // the configuration's own example: a word gives the default
        {"0x", def},  // "0x" counts only in texts longer than two characters
        {"$", def}, {"", def}, {"-", def}, {"12abc", def}, {"1 2", def}, {"0x-1", def}, {"1.5", def},
        {"2147483647", 2147483647}, {"2147483648", def}, {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1}, {"0x80000000", -2147483647 - 1}, {"$100000000", def},
    };
    for (const Row &r : rows) {
        int v = def;
        if (!ParseIniInteger(QString::fromLatin1(r.text), v))
            v = def;
        EXPECT_EQ(v, r.expected) << '"' << r.text << '"';
    }
}

TEST(IniFile, NamesMatchWithoutCaseAndValuesAreTrimmed)
{
    const IniFile ini = iniOf("; comment\r\n"
                              "key=outside any section\r\n"
                              "[Database Server]\r\n"
                              "  dbtype =  2  \r\n"
                              "Quoted=\"  spaced  \"\r\n"
                              "Single='x'\r\n"
                              "Half=\"open\r\n"
                              "[DATABASE SERVER]\r\n"
                              "DBType=1\r\n"
                              "Other=later section\r\n");
    EXPECT_EQ(ini.readInteger(QStringLiteral("DATABASE SERVER"), QStringLiteral("DBType"), 3), 2);
    EXPECT_EQ(ini.readString(QStringLiteral("database server"), QStringLiteral("QUOTED")),
              QStringLiteral("  spaced  "));
    EXPECT_EQ(ini.readString(QStringLiteral("Database Server"), QStringLiteral("Single")),
              QStringLiteral("x"));
    EXPECT_EQ(ini.readString(QStringLiteral("Database Server"), QStringLiteral("Half")),
              QStringLiteral("\"open"));
    // The first section of a name answers; keys of a repeated section are not merged.
    EXPECT_FALSE(ini.hasKey(QStringLiteral("DATABASE SERVER"), QStringLiteral("Other")));
    EXPECT_EQ(ini.readString(QStringLiteral("x"), QStringLiteral("key"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST(IniFile, ValuesAreCutTo2047Characters)
{
    const QByteArray longValue(3000, 'a');
    const IniFile ini = IniFile::fromBytes("[S]\nK=" + longValue + "\nE=\n");
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("K")).size(), 2047);
    EXPECT_TRUE(ini.hasKey(QStringLiteral("S"), QStringLiteral("E")));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("d")), QString());
}

TEST(IniFile, ReadsUtf16WithByteOrderMark)
{
    QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = enc.encode(QStringLiteral("[Access]\r\nFileName=计划.db\r\n"));
    EXPECT_EQ(IniFile::fromBytes(bytes).readString(QStringLiteral("access"), QStringLiteral("filename")),
              QStringLiteral("计划.db"));
}

TEST(ServerConfig, MissingFileGivesDefaults)
{
    QTemporaryDir dir;
    bool found = true;
    const TServerConfig c = ReadServerConfig(dir.filePath(QStringLiteral("dbset.ini")), &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(c.DBType, 3);
    EXPECT_EQ(c.LType, 10000);
    EXPECT_EQ(c.Access.FileName, QString());
}

TEST(ServerConfig, MalformedFileGivesDefaults)
{
    static const char raw[] = "\x00\xff[\x01=\x02]\n=\n[DATABASE SERVER\nDBType\n\x7f\x80";
    const QByteArray garbage(raw, sizeof raw - 1);
    const TServerConfig c = ReadServerConfig(IniFile::fromBytes(garbage));
    EXPECT_EQ(c.DBType, 3);
    EXPECT_EQ(c.LType, 10000);
}

TEST(ServerConfig, ReadsOnlyTheSectionOfTheSelectedKind)
{
    const char *text = "[DATABASE SERVER]\nDBType=0x0\n[Language]\nLType=20000\n"
                       "[SQL Server]\nServerName=srv\nDataBase=plans\nUserName=sa\nPassWord=pw\n"
                       "[ORACLE]\nProvider=OraOLEDB.Oracle\nData Source=orcl\nUser Id=u\nPassword=p\n"
                       "[MYSQL]\nFileName=link.udl\n[Access]\nFileName=data.mdb\n";
    const TServerConfig c = ReadServerConfig(iniOf(text));
    EXPECT_EQ(c.DBType, 0);
    EXPECT_EQ(c.LType, 20000);
    EXPECT_EQ(c.SQLServer.ServerName, QStringLiteral("srv"));
    EXPECT_EQ(c.SQLServer.DataBase, QStringLiteral("plans"));
    EXPECT_EQ(c.SQLServer.UserName, QStringLiteral("sa"));
    EXPECT_EQ(c.SQLServer.PassWord, QStringLiteral("pw"));
    EXPECT_EQ(c.ORACLE.Provider, QString());
    EXPECT_EQ(c.MYSQL.FileName, QString());
    EXPECT_EQ(c.Access.FileName, QString());

    QByteArray oracle(text);
    oracle.replace("DBType=0x0", "DBType=$1");
    const TServerConfig o = ReadServerConfig(IniFile::fromBytes(oracle));
    EXPECT_EQ(o.DBType, 1);
    EXPECT_EQ(o.ORACLE.Provider, QStringLiteral("OraOLEDB.Oracle"));
    EXPECT_EQ(o.ORACLE.DataSource, QStringLiteral("orcl"));
    EXPECT_EQ(o.ORACLE.UserId, QStringLiteral("u"));
    EXPECT_EQ(o.ORACLE.Password, QStringLiteral("p"));
    EXPECT_EQ(o.SQLServer.ServerName, QString());

    QByteArray word(text);
    word.replace("DBType=0x0", "DBType=one");
    const TServerConfig w = ReadServerConfig(IniFile::fromBytes(word));
    EXPECT_EQ(w.DBType, 3);
    EXPECT_EQ(w.Access.FileName, QStringLiteral("data.mdb"));
}
