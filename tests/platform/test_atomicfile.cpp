// Files written as a database commits them: the old file stays whole whatever step of
// the write fails, on a disk made to fail and on a really full one.
#include "platform/atomicfile.h"

#include "tests/platform/smalltmpfs.h"
#include "tests/settings/qtprint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace vostrel;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// What a full or failing disk answers, one call at a time.
int g_writesBeforeFailure = 0;
int g_writeErrno = 0;
int g_syncErrno = 0;

ssize_t failingWrite(int fd, const void *data, size_t size)
{
    if (g_writesBeforeFailure-- > 0)
        return ::write(fd, data, size < 3 ? size : 3); // short writes, as a pipe or a full disk gives
    errno = g_writeErrno;
    return -1;
}

int failingSync(int fd)
{
    if (g_syncErrno == 0)
        return ::fsync(fd);
    errno = g_syncErrno;
    return -1;
}

} // namespace

TEST(AtomicFile, ReplacesTheFileAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    writePlain(path, "old\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, "new content\n", &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("new content\n"));
    EXPECT_EQ(modeOf(path), mode_t(0640));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.ini")});

    // A new file gets the asked permissions less the umask.
    const mode_t oldMask = ::umask(022);
    ASSERT_TRUE(WriteFileAtomically(dir.filePath(QStringLiteral("open")), "x"));
    ASSERT_TRUE(WriteFileAtomically(dir.filePath(QStringLiteral("private")), "x", nullptr, 0600));
    ::umask(oldMask);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("open"))), mode_t(0644));
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("private"))), mode_t(0600));
}

TEST(AtomicFile, ALinkStaysALinkToTheReplacedFile)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("kept/settings.ini"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("kept"))));
    writePlain(real, "old");
    const QString link = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(real), QByteArray("new"));
}

// Each step of a write that can fail on a full or failing disk: the old file stays as
// it was, no temporary file is left, and the reason is the system's.
TEST(AtomicFile, AFailedWriteKeepsTheOldFile)
{
    struct Row {
        const char *what;
        int writesBefore, writeErrno, syncErrno;
        const char *reason;
    };
    const Row rows[] = {
        {"first write on a full disk", 0, ENOSPC, 0, "No space left on device"},
        {"full disk after a few short writes", 4, ENOSPC, 0, "No space left on device"},
        {"over the user's quota", 1, EDQUOT, 0, "Disk quota exceeded"},
        {"the disk fails the write", 0, EIO, 0, "Input/output error"},
        {"every write taken, the flush fails (delayed allocation)", 1000, 0, ENOSPC, "No space left on device"},
        {"the flush meets a failing disk", 1000, 0, EIO, "Input/output error"},
    };
    const QByteArray old("[Software\\vostrel]\nFormColor=clRed\nAutoStart=0\n");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(existed ? "over an old file" : "a new file");
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("settings.ini"));
            if (existed)
                writePlain(path, old);
            g_writesBeforeFailure = row.writesBefore;
            g_writeErrno = row.writeErrno;
            g_syncErrno = row.syncErrno;
            AtomicFileIo io;
            io.write = failingWrite;
            io.sync = failingSync;
            QString error;
            EXPECT_FALSE(WriteFileAtomically(path, QByteArray(200, 'n'), &error, 0666, io));
            EXPECT_EQ(error, QString::fromLatin1(row.reason));
            if (existed)
                EXPECT_EQ(bytesOf(path), old);
            else
                EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existed ? 1 : 0);
        }
    }
}

TEST(AtomicFile, AFolderThatCannotTakeTheFileKeepsTheOldOne)
{
    QTemporaryDir dir;
    // A folder where the file should be: the rename is refused, the folder stays.
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, "x", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A folder that is missing: nothing can be made there.
    EXPECT_FALSE(WriteFileAtomically(dir.filePath(QStringLiteral("gone/settings.ini")), "x", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// The real thing: a small file system filled to its last block.
TEST(AtomicFile, AFullFileSystemKeepsTheOldFile)
{
    test::SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const QString path = disk.path(QStringLiteral("settings.ini"));
    const QByteArray old("[Software\\vostrel]\nWidth=500\n");
    writePlain(path, old);
    ASSERT_TRUE(disk.fill());

    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, old + QByteArray(8192, 'n'), &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden).size(), 2); // the file and the filler

    // Room again: the same write goes through.
    ASSERT_TRUE(QFile::remove(disk.path(QStringLiteral("filler"))));
    EXPECT_TRUE(WriteFileAtomically(path, old + QByteArray(8192, 'n'), &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(path).size(), old.size() + 8192);
}
