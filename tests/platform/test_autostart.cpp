#include "platform/autostart.h"

#include "platform/savefailures.h"
#include "tests/platform/smalltmpfs.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vostrel;

namespace {

class Autostart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    QStringList entryLines()
    {
        QFile f(m_dir.filePath(QStringLiteral("autostart/vostrel.desktop")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Autostart, OnWritesTheProgramOffKeepsTheEntryDisabled)
{
    EXPECT_FALSE(ReadAutostart().exists);
    const QString exe = QStringLiteral("/opt/my apps/vostrel");

    ASSERT_TRUE(SetAutostart(true, exe));
    EXPECT_EQ(AutostartEntryPath(), m_dir.filePath(QStringLiteral("autostart/vostrel.desktop")));
    QStringList lines = entryLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"/opt/my apps/vostrel\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Hidden=false")));
    EXPECT_TRUE(lines.contains(QStringLiteral("X-GNOME-Autostart-enabled=true")));
    AutostartEntry entry = ReadAutostart();
    EXPECT_TRUE(entry.exists);
    EXPECT_TRUE(entry.enabled);
    EXPECT_EQ(entry.exePath, exe);

    ASSERT_TRUE(SetAutostart(false, exe));
    lines = entryLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Hidden=true")));
    EXPECT_TRUE(lines.contains(QStringLiteral("X-GNOME-Autostart-enabled=false")));
    entry = ReadAutostart();
    EXPECT_TRUE(entry.exists);
    EXPECT_FALSE(entry.enabled);

    ASSERT_TRUE(SetAutostart(true, exe));
    EXPECT_TRUE(ReadAutostart().enabled);
}

// Inside the quotes " ` $ \ take a backslash and % is doubled; the value's own
// escapes then double every backslash (freedesktop Desktop Entry format, "The Exec key").
TEST_F(Autostart, ExecQuotingOfAwkwardPaths)
{
    struct Row {
        const char *path;
        const char *exec;
    };
    const Row rows[] = {
        {"/usr/bin/vostrel", R"("/usr/bin/vostrel")"},
        {"/a b/c", R"("/a b/c")"},
        {"/a\"b", R"("/a\\"b")"},
        {"/a$b`c", R"("/a\\$b\\`c")"},
        {"/a\\b", R"("/a\\\\b")"},
        {"/100%/v", R"("/100%%/v")"},
        {"/日历/vostrel", R"("/日历/vostrel")"},
    };
    for (const Row &row : rows) {
        const QString path = QString::fromUtf8(row.path);
        EXPECT_EQ(ExecValueForPath(path), QString::fromUtf8(row.exec)) << row.path;
        EXPECT_EQ(PathFromExecValue(ExecValueForPath(path)), path) << row.path;
        ASSERT_TRUE(SetAutostart(true, path));
        EXPECT_EQ(ReadAutostart().exePath, path) << row.path;
    }
}

TEST_F(Autostart, UnwritableFolderFailsQuietly)
{
    // A file where the autostart folder should be: not even root can write there.
    QFile blocker(m_dir.filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SetAutostart(true, QStringLiteral("/usr/bin/vostrel")));
    EXPECT_FALSE(ReadAutostart().exists);
}

// On a full disk the entry keeps what it said; an entry that would not change is not
// written at all, so a start on a full disk has nothing to fail.
TEST(AutostartOnAFullDisk, TheEntryStaysAsItWasAndTheUserIsTold)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path(QStringLiteral("config"))));
    const QString exe = QStringLiteral("/usr/bin/vostrel");
    ASSERT_TRUE(SetAutostart(true, exe));
    QFile entry(AutostartEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray old = entry.readAll();
    entry.close();
    const auto inode = [] {
        struct stat st {};
        ::stat(QFile::encodeName(AutostartEntryPath()).constData(), &st);
        return st.st_ino;
    };
    const ino_t before = inode();
    TakeSaveFailureText(); // notes of other tests
    ASSERT_TRUE(disk.fill());

    EXPECT_TRUE(SetAutostart(true, exe));
    EXPECT_EQ(inode(), before); // a write would have put a new file in its place
    EXPECT_EQ(TakeSaveFailureText(), QString());

    QString error;
    EXPECT_FALSE(SetAutostart(false, QString(3000, QLatin1Char('p')), &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(entry.readAll(), old);
    EXPECT_TRUE(ReadAutostart().enabled);
    EXPECT_TRUE(TakeSaveFailureText().startsWith(
        QStringLiteral("The session start entry could not be saved to \"%1\": No space left on device")
            .arg(AutostartEntryPath())));
    qunsetenv("XDG_CONFIG_HOME");
}
