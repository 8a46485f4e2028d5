#pragma once
// Writing a file the way a database commits: the new content goes to a temporary file
// in the target's folder, is flushed to the disk (fsync) and checked, and only then
// takes the target's place (rename, then fsync of the folder). A failure at any step
// (a full disk, a failing flush, a folder that cannot be written) removes the
// temporary file and leaves the old file exactly as it was.
//
// A link is followed: the file it names is replaced, the link stays. An existing
// file keeps its permissions; a new one gets those asked for, less the umask.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace vostrel {

// The two system calls whose failure a full or failing disk shows, replaceable so
// that a test can make them fail as such a disk does. Empty: the system's own.
struct AtomicFileIo {
    ssize_t (*write)(int fd, const void *data, size_t size) = nullptr;
    int (*sync)(int fd) = nullptr;
};

class AtomicFile {
public:
    explicit AtomicFile(const QString &path, AtomicFileIo io = {});
    // Discards what was written unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Makes the temporary file. newFileMode: the permissions of a file that does not
    // exist yet (the umask applies).
    bool open(mode_t newFileMode = 0666);
    // All of the bytes or false; after a failure nothing more is written.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Flushes, checks and puts the new file in the target's place; false when the
    // old file was kept.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void discard();

    // The file that is replaced (the one a link names).
    QString targetPath() const { return m_target; }
    // Why the last step failed, in the system's words ("No space left on device").
    QString errorString() const { return m_error; }

private:
    bool fail(const char *step, int err);

    QString m_target;
    QString m_temporary;
    AtomicFileIo m_io;
    int m_fd = -1;
    QString m_error;
};

// The whole content in one go; error gets the reason when it returns false.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                         mode_t newFileMode = 0666, AtomicFileIo io = {});

} // namespace vostrel
