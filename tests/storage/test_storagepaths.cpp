// Where the program finds the files it reads and puts the files it writes.
#include "storage/storagepaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class StoragePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_exe.isValid());
        ASSERT_TRUE(m_data.isValid());
        m_oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        SetExecutableDirOverride(m_exe.path());
    }
    void TearDown() override
    {
        SetExecutableDirOverride(QString());
        qputenv("XDG_DATA_HOME", m_oldData);
    }
    QString exeFile(const char *name) const { return QDir(m_exe.path()).filePath(QLatin1String(name)); }
    QString userFile(const char *name) const
    {
        return QDir(m_data.path()).filePath(QStringLiteral("vostrel/") + QLatin1String(name));
    }

    QTemporaryDir m_exe;
    QTemporaryDir m_data;
    QByteArray m_oldData;
};

} // namespace

TEST_F(StoragePaths, UserDataFolderFollowsXdg)
{
    EXPECT_EQ(QDir::cleanPath(UserDataDir()), QDir::cleanPath(m_data.path() + QStringLiteral("/vostrel")));
}

TEST_F(StoragePaths, ReadFilesLookInTheUserFolderFirst)
{
    touch(exeFile("dbset.ini"));
    EXPECT_EQ(QDir::cleanPath(LookupFilePath(QStringLiteral("dbset.ini"))), exeFile("dbset.ini"));
    QDir().mkpath(m_data.path() + QStringLiteral("/vostrel"));
    touch(userFile("dbset.ini"));
    EXPECT_EQ(QDir::cleanPath(LookupFilePath(QStringLiteral("dbset.ini"))), userFile("dbset.ini"));
}

TEST_F(StoragePaths, WrittenFilesStayBesideAWritableExecutable)
{
    // A writable program folder keeps its database there, as a portable copy expects.
    EXPECT_EQ(QDir::cleanPath(DataFilePath(QStringLiteral("vostrel.db"))), exeFile("vostrel.db"));
    EXPECT_EQ(QDir::cleanPath(WritableDataDir()), QDir::cleanPath(m_exe.path()));
    // A database already in the user folder is the one used.
    QDir().mkpath(m_data.path() + QStringLiteral("/vostrel"));
    touch(userFile("vostrel.db"));
    EXPECT_EQ(QDir::cleanPath(DataFilePath(QStringLiteral("vostrel.db"))), userFile("vostrel.db"));
    // An empty name never picks the folder itself from the user side.
    EXPECT_EQ(QDir::cleanPath(DataFilePath(QString())), QDir::cleanPath(m_exe.path()));
}
