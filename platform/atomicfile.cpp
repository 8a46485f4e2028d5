#include "platform/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcFiles, "vostrel.files", QtInfoMsg)

// The file a path names, through a link when it is one (a settings file kept
// elsewhere and linked into place stays linked).
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

int closeKeepingErrno(int fd)
{
    const int saved = errno;
    const int r = ::close(fd);
    errno = saved;
    return r;
}

} // namespace

AtomicFile::AtomicFile(const QString &path, AtomicFileIo io) : m_target(resolvedTarget(path)), m_io(io)
{
    if (!m_io.write)
        m_io.write = ::write;
    if (!m_io.sync)
        m_io.sync = ::fsync;
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(const char *step, int err)
{
    m_error = QString::fromLocal8Bit(std::strerror(err));
    qCDebug(lcFiles) << "not saved:" << m_target << step << m_error;
    discard();
    return false;
}

bool AtomicFile::open(mode_t newFileMode)
{
    discard();
    m_error.clear();
    const QFileInfo target(m_target);
    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(m_target).constData(), &existing) == 0;
    // O_EXCL under a fresh name: the temporary file is ours alone, and a name
    // someone else made meanwhile is not written through.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        m_temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName()
            + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_fd = ::open(QFile::encodeName(m_temporary).constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, newFileMode);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int err = errno;
        m_temporary.clear();
        return fail("create", err);
    }
    if (exists && S_ISREG(existing.st_mode) && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        return fail("chmod", errno);
    return true;
}

bool AtomicFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return false;
    while (size > 0) {
        const ssize_t n = m_io.write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("write", n < 0 ? errno : EIO);
        data += n;
        size -= n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    // A full disk or a failing one may accept every write and report only here:
    // the data must be on the disk before it replaces the old file.
    if (m_io.sync(m_fd) != 0)
        return fail("fsync", errno);
    const int fd = m_fd;
    m_fd = -1;
    // Some file systems (NFS) report a failed write only when the file is closed.
    if (::close(fd) != 0)
        return fail("close", errno);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail("rename", errno);
    m_temporary.clear();
    // The new name on the disk too. The file is already in place whatever this
    // answers (some file systems cannot sync a folder), so it is not a failure.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        if (::fsync(folder) != 0)
            qCDebug(lcFiles) << "folder not synced:" << m_target << std::strerror(errno);
        ::close(folder);
    }
    return true;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        closeKeepingErrno(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        const int saved = errno;
        ::unlink(QFile::encodeName(m_temporary).constData());
        errno = saved;
        m_temporary.clear();
    }
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error, mode_t newFileMode,
                         AtomicFileIo io)
{
    AtomicFile file(path, io);
    if (file.open(newFileMode) && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace vostrel
