#include "platform/valuestore.h"

#include "platform/savefailures.h"
#include "tests/platform/smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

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

namespace {

QByteArray encoded(const QString &text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder enc(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return enc(text);
}

} // namespace

TEST_F(ValueStore, FileIsReadInItsEncodingAndWrittenBackInIt)
{
    // Windows tools write INI files as UTF-16 with a byte-order mark and CRLF.
    const QString text = QStringLiteral("[Software\\vostrel]\r\nFormFont=\"微软雅黑\", 10, []\r\nTop=12\r\n");
    struct Row {
        const char *what;
        QStringConverter::Encoding encoding;
        bool mark;
    };
    const Row rows[] = {
        {"UTF-16LE", QStringConverter::Utf16LE, true},
        {"UTF-16BE", QStringConverter::Utf16BE, true},
        {"UTF-8 with a mark", QStringConverter::Utf8, true},
        {"UTF-8", QStringConverter::Utf8, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        useFile(m_dir.filePath(QString::fromLatin1(r.what) + QStringLiteral(".ini")));
        setFileBytes(encoded(text, r.encoding, r.mark));
        EXPECT_EQ(read(QStringLiteral("FormFont")), QStringLiteral("\"微软雅黑\", 10, []"));
        EXPECT_EQ(read(QStringLiteral("Top")), QStringLiteral("12"));
        ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Top"), QStringLiteral("345")));
        ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Face"), QStringLiteral("夏天.jpg")));
        // One encoding throughout, the one read, with the same line ends.
        const QString expected = QStringLiteral(
            "[Software\\vostrel]\r\nFormFont=\"微软雅黑\", 10, []\r\nTop=345\r\nFace=夏天.jpg\r\n");
        EXPECT_EQ(fileBytes(), encoded(expected, r.encoding, r.mark));
        EXPECT_EQ(read(QStringLiteral("Face")), QStringLiteral("夏天.jpg"));
    }
}

namespace {

// Counts how often a file is opened, through the kernel's file notifications.
class OpenCounter {
public:
    explicit OpenCounter(const QString &path)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenCounter() { ::close(m_fd); }
    int opens()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if (e->mask & IN_OPEN)
                    ++m_opens;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return m_opens;
    }

private:
    int m_fd = -1;
    int m_opens = 0;
};

} // namespace

TEST_F(ValueStore, FileIsReadOnceNotOncePerValue)
{
    QByteArray text = "[Software\\vostrel]\n";
    for (int i = 0; i < 40; ++i)
        text += "Value" + QByteArray::number(i) + "=" + QByteArray::number(i * i) + "\n";
    setFileBytes(text);
    OpenCounter counter(m_path);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(read(QStringLiteral("Value%1").arg(i)), QString::number(i * i));
    }
    EXPECT_EQ(counter.opens(), 1);

    // Edited by hand while the program runs: the next read sees the change.
    setFileBytes("[Software\\vostrel]\nValue1=changed by hand\n");
    EXPECT_EQ(read(QStringLiteral("Value1")), QStringLiteral("changed by hand"));
    // A write keeps what it wrote without reading the file again.
    const int before = counter.opens();
    ASSERT_TRUE(WriteStoreString(key, QStringLiteral("Value2"), QStringLiteral("two")));
    EXPECT_EQ(read(QStringLiteral("Value2")), QStringLiteral("two"));
    EXPECT_EQ(read(QStringLiteral("Value1")), QStringLiteral("changed by hand"));
    EXPECT_EQ(counter.opens(), before);
}

// A full disk: the change is refused, the file keeps every setting it held, and the
// user is told once, with the file and the reason.
TEST_F(ValueStore, AFullDiskKeepsTheStoredSettingsAndIsToldOnce)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    useFile(disk.path(QStringLiteral("settings.ini")));
    for (const char *name : {"FormColor", "Width", "AutoStart"})
        ASSERT_TRUE(WriteStoreString(key, QLatin1String(name), QStringLiteral("0")));
    const QByteArray old = fileBytes();
    TakeSaveFailureText(); // notes of other tests
    ASSERT_TRUE(disk.fill());

    QString error;
    EXPECT_FALSE(WriteStoreString(key, QStringLiteral("Face"), QString(5000, QLatin1Char('f')), &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(read(QStringLiteral("AutoStart")), QStringLiteral("0"));
    EXPECT_EQ(ReadStoreValue(key, QStringLiteral("Face")).kind, StoreValue::Kind::Absent);
    const QString told = TakeSaveFailureText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Settings could not be saved to \"%1\": No space left on device")
                                    .arg(m_path)))
        << told.toStdString();

    // Later changes fail alike, but the user has been told.
    EXPECT_FALSE(WriteStoreString(key, QStringLiteral("Width"), QString(5000, QLatin1Char('9'))));
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(TakeSaveFailureText(), QString());

    // Room again: the change is saved.
    ASSERT_TRUE(QFile::remove(disk.path(QStringLiteral("filler"))));
    EXPECT_TRUE(WriteStoreString(key, QStringLiteral("Width"), QStringLiteral("640")));
    EXPECT_EQ(read(QStringLiteral("Width")), QStringLiteral("640"));
    EXPECT_EQ(read(QStringLiteral("AutoStart")), QStringLiteral("0"));
}
