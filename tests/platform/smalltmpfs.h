#pragma once
// A small file system of its own (tmpfs) that a test can fill to the last byte: the
// full disk that settings must survive. Mounting needs root (CI runs as root);
// elsewhere the test is skipped and says why.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace vostrel::test {

class SmallTmpfs {
public:
    explicit SmallTmpfs(const char *size = "size=64k")
    {
        if (!m_dir.isValid()) {
            m_why = "no temporary folder";
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, size) != 0)
            m_why = std::string("tmpfs cannot be mounted here (") + std::strerror(errno) + ")";
        else
            m_mounted = true;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool mounted() const { return m_mounted; }
    // Why it is not mounted.
    const std::string &why() const { return m_why; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Takes every free block with a filler file; true once a write met ENOSPC.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(512, 'x');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i) {
            if (::write(fd, block.constData(), size_t(block.size())) < 0)
                full = errno == ENOSPC;
        }
        // Byte by byte into the last partial block.
        while (full && ::write(fd, "x", 1) == 1) {
        }
        ::close(fd);
        return full;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    std::string m_why;
};

} // namespace vostrel::test
