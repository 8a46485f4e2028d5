#include "platform/singleinstance.h"

#include "platform/xdgdirs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vostrel {

namespace {

QString lockPath(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString runtime = XdgRuntimeDir();
    if (!runtime.isEmpty())
        return runtime + QLatin1Char('/') + safe + QStringLiteral(".lock");
    // No runtime folder: the shared temp folder, with the user id in the name so
    // users do not lock each other out.
    return QDir::tempPath() + QLatin1Char('/') + safe + QLatin1Char('-')
        + QString::number(getuid()) + QStringLiteral(".lock");
}

} // namespace

bool AcquireSingleInstance(const QString &name)
{
    const QByteArray path = QFile::encodeName(lockPath(name));
    // O_CLOEXEC: a program started from here (browser, spreadsheet) must not inherit
    // the lock and keep it after we are gone. O_NOFOLLOW: the temp-folder fallback
    // must not follow a planted link.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err != EWOULDBLOCK;
    }
    // The descriptor stays open for the life of the process: it is the lock.
    return true;
}

} // namespace vostrel
