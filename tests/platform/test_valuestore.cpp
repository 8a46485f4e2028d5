#include "platform/valuestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

const QString key = QStringLiteral("\\Software\\vostrel");

class ValueStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        useFile(m_dir.filePath(QStringLiteral("sub/dir/settings.ini")));
    }
    void TearDown() override { qunsetenv("VOSTREL_SETTINGS"); }

    void useFile(const QString &path)
    {
        m_path = path;
        qputenv("VOSTREL_SETTINGS", QFile::encodeName(path));
    }
    QByteArray fileBytes()
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setFileBytes(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString read(const QString &name, const QString &keyPath = key)
    {
        const StoreValue v = ReadStoreValue(keyPath, name);
        return v.kind == StoreValue::Kind::String ? v.text : QStringLiteral("<absent or other>");
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

TEST_F(ValueStore, AbsentFileReadsAbsentAndFirstWriteCreatesIt)
{
    EXPECT_EQ(ReadStoreValue(key, QStringLiteral("Top")).kind, StoreValue::Kind::Absent);
    EXPECT_FALSE(QFile::exists(m_path));
    ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("120")));
    EXPECT_EQ(fileBytes(), QByteArray("[Software\\vostrel]\nTop=120\n"));
    EXPECT_EQ(read(QStringLiteral("Top")), QStringLiteral("120"));
    ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("")));
    const StoreValue empty = ReadStoreValue(key, QStringLiteral("Top"));
    EXPECT_EQ(empty.kind, StoreValue::Kind::String);
    EXPECT_EQ(empty.text, QString());
}

TEST_F(ValueStore, KeyPathAndNameIgnoreCase)
{
    ASSERT_TRUE(WriteStoreString(key, QStringLiteral("FormColor"), QStringLiteral("clRed")));
    EXPECT_EQ(read(QStringLiteral("formcolor"), QStringLiteral("SOFTWARE\\VOSTREL")),
              QStringLiteral("clRed"));
    EXPECT_EQ(read(QStringLiteral("FORMCOLOR"), QStringLiteral("\\software\\vostrel\\")),
              QStringLiteral("clRed"));
    // Writing through another spelling updates the same value.
    ASSERT_TRUE(WriteStoreString(QStringLiteral("software\\Vostrel"), QStringLiteral("formColor"),
                                 QStringLiteral("clLime")));
    EXPECT_EQ(read(QStringLiteral("FormColor")), QStringLiteral("clLime"));
    EXPECT_EQ(fileBytes().count("olor="), 1);
    // Other keys are other sections.
    EXPECT_EQ(ReadStoreValue(QStringLiteral("\\Software\\other"), QStringLiteral("FormColor")).kind,
              StoreValue::Kind::Absent);
}

TEST_F(ValueStore, HandEditedFileReadsAsWrittenAndSurvivesAWrite)
{
    const QByteArray text = "; my own notes\n"
                            "[SOFTWARE\\Vostrel]\n"
                            "FormFont = \"微软雅黑\", 10, [~]\n"
                            "Face=我的图片, 夏天.jpg\n"
                            "\n"
                            "[Other]\n"
                            "Top=5\n";
    setFileBytes(text);
    EXPECT_EQ(read(QStringLiteral("FormFont")), QStringLiteral("\"微软雅黑\", 10, [~]"));
    EXPECT_EQ(read(QStringLiteral("Face")), QStringLiteral("我的图片, 夏天.jpg"));
    EXPECT_EQ(ReadStoreValue(key, QStringLiteral("Top")).kind, StoreValue::Kind::Absent);

    ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("7")));
    EXPECT_EQ(fileBytes(), QByteArray("; my own notes\n"
                                      "[SOFTWARE\\Vostrel]\n"
                                      "FormFont = \"微软雅黑\", 10, [~]\n"
                                      "Face=我的图片, 夏天.jpg\n"
                                      "Top=7\n"
                                      "\n"
                                      "[Other]\n"
                                      "Top=5\n"));
    EXPECT_EQ(read(QStringLiteral("Top")), QStringLiteral("7"));
    EXPECT_EQ(read(QStringLiteral("Top"), QStringLiteral("Other")), QStringLiteral("5"));
}

TEST_F(ValueStore, AwkwardTextsRoundTrip)
{
    const QString texts[] = {
        QStringLiteral(""),
        QStringLiteral("\"宋体\", 9, []"),
        QStringLiteral("  outer blanks  "),
        QStringLiteral("\"whole quoted\""),
        QStringLiteral("\""),
        QStringLiteral("two\nlines\r\n"),
        QStringLiteral("tab\there \\ backslash"),
        QStringLiteral("dword:0000000a"),
        QStringLiteral("HEX(2):00"),
        QStringLiteral("= ; # [x]"),
        QString(QChar(1)) + QStringLiteral("bell") + QChar(0x7F),
    };
    for (const QString &text : texts) {
        ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Face"), text));
        EXPECT_EQ(read(QStringLiteral("Face")), text) << text.toStdString();
        EXPECT_EQ(fileBytes().count('\n'), 2) << "one line per value";
    }
}

TEST_F(ValueStore, ValuesOfOtherTypesAreReportedAsSuch)
{
    setFileBytes("[Software\\vostrel]\nA=dword:00000010\nB=hex:01,02\nC=hex(7):00\nD=QWORD:1\n"
                 "E=\"dword:1\"\nF=dword\n");
    for (const char *name : {"A", "B", "C", "D"})
        EXPECT_EQ(ReadStoreValue(key, QLatin1String(name)).kind, StoreValue::Kind::OtherType)
            << name;
    EXPECT_EQ(read(QStringLiteral("E")), QStringLiteral("dword:1"));
    EXPECT_EQ(read(QStringLiteral("F")), QStringLiteral("dword"));
}

TEST_F(ValueStore, UnwritableOrUnreadableStoreGivesDefaultsAndLosesWrites)
{
    // The folder of the store is a file: nothing can be created there, not even by root.
    setFileBytes("not a folder");
    useFile(m_path + QStringLiteral("/settings.ini"));
    EXPECT_FALSE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("1")));
    EXPECT_EQ(ReadStoreValue(key, QStringLiteral("Top")).kind, StoreValue::Kind::Absent);

    // The store is a folder: it cannot be read, and it is left alone.
    useFile(m_dir.path());
    EXPECT_EQ(ReadStoreValue(key, QStringLiteral("Top")).kind, StoreValue::Kind::Absent);
    EXPECT_FALSE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(m_dir.path()).isDir());
}

TEST_F(ValueStore, MalformedFileNeverBreaksReadsOrWrites)
{
    QByteArray junk("\xff\xfe\x00[\n=\n==x\n[unclosed\n[Software\\vostrel\nTop\n]\n\r\r\n", 40);
    for (int i = 0; i < 256; ++i)
        junk += static_cast<char>(i);
    setFileBytes(junk);
    EXPECT_EQ(ReadStoreValue(key, QStringLiteral("Top")).kind, StoreValue::Kind::Absent);
    ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("3")));
    EXPECT_EQ(read(QStringLiteral("Top")), QStringLiteral("3"));
}

TEST(IniStore, NamesThatCannotBeWrittenAreRefused)
{
    IniStore store;
    for (const char *name : {"", "a=b", "[x", ";c", "#d", " pad"})
        EXPECT_FALSE(store.setString(key, QLatin1String(name), QStringLiteral("v"))) << name;
    EXPECT_TRUE(store.serialize().isEmpty());
}
