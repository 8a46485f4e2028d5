#include "platform/singleinstance.h"

#include "platform/instancechannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vostrel;

namespace {

// Starts the helper on the lock with the given environment and returns its first line.
QByteArray startHelper(QProcess &p, const QString &name,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SINGLEINSTANCE_HELPER), {name});
    if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
        return "no answer";
    return p.readLine().trimmed();
}

// A helper run that ends by itself (busy or unavailable): its one line.
QByteArray tryOnce(const QString &name, const QProcessEnvironment &env)
{
    QProcess p;
    const QByteArray line = startHelper(p, name, env);
    if (line.startsWith("locked")) {
        p.kill();
    }
    p.waitForFinished(5000);
    return line;
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A private home with the XDG folders of the lock, for the helper processes.
class LockHome {
public:
    LockHome()
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), cache());
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString runtime() const { return m_dir.filePath(QStringLiteral("run")); }
    QString cache() const { return m_dir.filePath(QStringLiteral("cache")); }
    QProcessEnvironment &env() { return m_env; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

} // namespace

TEST(SingleInstance, SecondCopyFailsUntilTheFirstIsKilled)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = QStringLiteral("Vostrel");
    using Result = SingleInstanceLock::Result;

    QProcess first;
    const QByteArray locked = startHelper(first, name);
    ASSERT_TRUE(locked.startsWith("locked ")) << locked.toStdString();
    // In a private folder of the runtime folder.
    EXPECT_EQ(QString::fromLocal8Bit(locked.mid(7)), runtime.path() + QStringLiteral("/vostrel/Vostrel.lock"));
    EXPECT_EQ(modeOf(runtime.path() + QStringLiteral("/vostrel")), mode_t(0700));
    EXPECT_EQ(AcquireSingleInstance(name).result, Result::HeldByAnother);

    QProcess second;
    EXPECT_EQ(startHelper(second, name), QByteArray("busy"));
    second.waitForFinished(5000);

    // kill -9: no chance to clean up; the kernel drops the lock.
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_EQ(AcquireSingleInstance(name).result, Result::Acquired);

    // Now this process holds it: another start is refused, and so is a second
    // acquire here.
    QProcess third;
    EXPECT_EQ(startHelper(third, name), QByteArray("busy"));
    third.waitForFinished(5000);
    EXPECT_EQ(AcquireSingleInstance(name).result, Result::HeldByAnother);
    // Another name is another lock.
    EXPECT_EQ(AcquireSingleInstance(QStringLiteral("Other")).result, Result::Acquired);
}

TEST(SingleInstance, WithoutARuntimeFolderTheLockIsInTheUsersCacheNotTheSharedTemp)
{
    // "missing": named, but it cannot be made, as its parent is missing too (a folder
    // that can be made is made: see the next test).
    for (const char *why : {"unset", "missing", "relative"}) {
        SCOPED_TRACE(why);
        LockHome home;
        if (QByteArray(why) == "unset")
            home.env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else if (QByteArray(why) == "missing")
            home.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), home.runtime() + QStringLiteral("/gone/run"));
        else
            home.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("run"));
        QProcess first;
        const QByteArray locked = startHelper(first, QStringLiteral("Vostrel"), home.env());
        EXPECT_EQ(locked, "locked " + QFile::encodeName(home.cache() + QStringLiteral("/vostrel/Vostrel.lock")));
        EXPECT_EQ(modeOf(home.cache() + QStringLiteral("/vostrel")), mode_t(0700));
        // It still keeps a second copy out.
        EXPECT_EQ(tryOnce(QStringLiteral("Vostrel"), home.env()), QByteArray("busy"));
        first.kill();
        first.waitForFinished(5000);
        // The missing runtime folder is not made by us.
        EXPECT_FALSE(QFileInfo::exists(home.runtime() + QStringLiteral("/gone")));
    }
}

// XDG_RUNTIME_DIR names a folder that is missing but can be made: Qt makes it (private)
// in the running copy as soon as anything asks for the runtime location. The lock
// must be there from the first start on, or the next start finds the folder, no
// lock in it, and runs a second copy.
TEST(SingleInstance, AMissingRuntimeFolderIsMadeSoThatEveryStartFindsTheSameLock)
{
    LockHome home;
    const QString runtime = home.runtime() + QStringLiteral("/gone");
    home.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess first;
    const QByteArray locked = startHelper(first, QStringLiteral("Vostrel"), home.env());
    EXPECT_EQ(locked, "locked " + QFile::encodeName(runtime + QStringLiteral("/vostrel/Vostrel.lock")));
    EXPECT_EQ(modeOf(runtime), mode_t(0700));
    // What Qt does in the running copy (it makes the folder when missing).
    QDir().mkdir(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(tryOnce(QStringLiteral("Vostrel"), home.env()), QByteArray("busy"));
    // The request of that start goes where the running copy listens: beside its lock.
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(QFileInfo(InstanceChannelPath(QStringLiteral("Vostrel"))).absolutePath(),
              QFileInfo(QString::fromLocal8Bit(locked.mid(7))).absolutePath());
    qputenv("XDG_RUNTIME_DIR", before);
    first.kill();
    first.waitForFinished(5000);
}

TEST(SingleInstance, WhenNoLockCanBeTakenNoCopyRunsAndTheReasonIsGiven)
{
    struct Row {
        const char *what;
        std::function<void(const LockHome &)> spoil;
        const char *reason; // a piece of the reason
        bool rootOnly;
    };
    const Row rows[] = {
        {"lock path is a folder",
         [](const LockHome &h) { QDir().mkpath(h.runtime() + QStringLiteral("/vostrel/Vostrel.lock")); },
         "Vostrel.lock", false},
        {"lock path is a dangling link",
         [](const LockHome &h) {
             QDir().mkpath(h.runtime() + QStringLiteral("/vostrel"));
             QFile::link(h.runtime() + QStringLiteral("/nowhere"), h.runtime() + QStringLiteral("/vostrel/Vostrel.lock"));
         },
         "Vostrel.lock", false},
        {"lock folder is a link",
         [](const LockHome &h) {
             QDir().mkpath(h.cache() + QStringLiteral("/elsewhere"));
             QFile::link(h.cache() + QStringLiteral("/elsewhere"), h.runtime() + QStringLiteral("/vostrel"));
         },
         "vostrel", false},
        {"lock folder belongs to another user",
         [](const LockHome &h) {
             const QString dir = h.runtime() + QStringLiteral("/vostrel");
             QDir().mkpath(dir);
             const passwd *nobody = ::getpwnam("nobody");
             ASSERT_NE(nobody, nullptr);
             ASSERT_EQ(::chown(QFile::encodeName(dir).constData(), nobody->pw_uid, nobody->pw_gid), 0);
         },
         "another user", true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        if (r.rootOnly && ::geteuid() != 0) {
            // Only root can give a folder away; as a plain user this row cannot be set up.
            continue;
        }
        LockHome home;
        r.spoil(home);
        const QByteArray line = tryOnce(QStringLiteral("Vostrel"), home.env());
        EXPECT_TRUE(line.startsWith("unavailable: ")) << line.toStdString();
        EXPECT_TRUE(line.contains(r.reason)) << line.toStdString();
    }
    // What the user reads says that nothing runs, and why.
    const QString text = SingleInstanceFailureText(QStringLiteral("the lock file \"/x/Vostrel.lock\" cannot be opened"));
    EXPECT_TRUE(text.contains(QStringLiteral("/x/Vostrel.lock")));
    EXPECT_TRUE(text.contains(QStringLiteral("does not start")));
}

TEST(SingleInstance, OwnLockFolderOpenToOthersIsMadePrivateAgain)
{
    LockHome home;
    const QString dir = home.runtime() + QStringLiteral("/vostrel");
    QDir().mkpath(dir);
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
    QProcess first;
    EXPECT_TRUE(startHelper(first, QStringLiteral("Vostrel"), home.env()).startsWith("locked"));
    EXPECT_EQ(modeOf(dir), mode_t(0700));
    first.kill();
    first.waitForFinished(5000);
}
