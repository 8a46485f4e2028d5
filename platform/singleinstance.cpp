#include "platform/singleinstance.h"

#include "platform/xdgdirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "vostrel.instance", QtInfoMsg)

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// A descriptor closed when this scope ends, unless released.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

bool ownedFolder(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid();
}

SingleInstanceLock unavailable(const QString &path, const QString &why)
{
    SingleInstanceLock r;
    r.path = path;
    r.error = why;
    return r;
}

} // namespace

QString SingleInstanceLockDir()
{
    const QString runtime = XdgRuntimeDir();
    // A runtime folder that is named but missing is made, private, as Qt makes it
    // later in this very process: were the lock to fall back while the folder then
    // appears, the next start would look for the lock there, find none and run a
    // second copy. A folder that cannot be made (its parent is gone) stays missing for
    // every start alike, and the lock falls back.
    if (!runtime.isEmpty() && ::mkdir(QFile::encodeName(runtime).constData(), 0700) != 0 && errno != EEXIST)
        qCDebug(lcInstance) << "runtime folder" << runtime << "cannot be made:" << systemError(errno);
    if (!runtime.isEmpty() && ownedFolder(runtime))
        return runtime + QStringLiteral("/vostrel");
    // Without a runtime folder of our own: never the shared temporary folder, where
    // another user could make the lock first and hold it.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/vostrel");
}

SingleInstanceLock AcquireSingleInstance(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString dir = SingleInstanceLockDir();
    const QString path = dir + QLatin1Char('/') + safe + QStringLiteral(".lock");
    const QByteArray dirName = QFile::encodeName(dir);

    QDir().mkpath(QFileInfo(dir).absolutePath());
    if (::mkdir(dirName.constData(), 0700) != 0 && errno != EEXIST)
        return unavailable(path, QStringLiteral("the folder \"%1\" cannot be made: %2").arg(dir, systemError(errno)));
    // The folder is checked through its descriptor, so that it cannot be swapped for
    // another between the check and the use.
    Fd folder{::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (folder.fd < 0)
        return unavailable(path, QStringLiteral("the folder \"%1\" cannot be opened: %2").arg(dir, systemError(errno)));
    struct stat st {};
    if (::fstat(folder.fd, &st) != 0)
        return unavailable(path, systemError(errno));
    if (st.st_uid != ::geteuid())
        return unavailable(path, QStringLiteral("the folder \"%1\" belongs to another user").arg(dir));
    if ((st.st_mode & 077) != 0 && ::fchmod(folder.fd, 0700) != 0)
        return unavailable(path, QStringLiteral("the folder \"%1\" cannot be made private: %2").arg(dir, systemError(errno)));

    // O_CLOEXEC: a program started from here (browser, spreadsheet) must not inherit
    // the lock and keep it after we are gone. O_NOFOLLOW: a link is refused.
    const QByteArray fileName = QFile::encodeName(safe + QStringLiteral(".lock"));
    Fd lock{::openat(folder.fd, fileName.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (lock.fd < 0)
        return unavailable(path, QStringLiteral("the lock file \"%1\" cannot be opened: %2").arg(path, systemError(errno)));
    if (::fstat(lock.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return unavailable(path, QStringLiteral("the lock file \"%1\" is not a file of this user's").arg(path));
    if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            SingleInstanceLock r;
            r.result = SingleInstanceLock::Result::HeldByAnother;
            r.path = path;
            return r;
        }
        return unavailable(path, QStringLiteral("the lock file \"%1\" cannot be locked: %2").arg(path, systemError(errno)));
    }
    // The descriptor stays open for the life of the process: it is the lock.
    lock.release();
    SingleInstanceLock r;
    r.result = SingleInstanceLock::Result::Acquired;
    r.path = path;
    return r;
}

QString SingleInstanceFailureText(const QString &reason)
{
    return QStringLiteral("Vostrel does not start: it cannot make sure that only one copy runs, because %1. "
                          "Two copies would write the same settings and plans")
        .arg(reason);
}

} // namespace vostrel
