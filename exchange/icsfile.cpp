/*
 * Reads a whole file, or standard input, into an IcsDocument, mapping open and read failures to
 * Unreadable. Writes bytes either to standard output or through QSaveFile, which replaces the
 * target only on commit.
 */
#include "exchange/icsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace vostrel {

IcsDocument ReadIcsFile(const QString &path)
{
    QFile file;
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            return IcsDocument::Failed(IcsError::Unreadable);
    } else {
        file.setFileName(path);
        // A directory is refused as Unreadable, like a file that will not open.
        if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
            return IcsDocument::Failed(IcsError::Unreadable);
        // A file's size is known before reading, so a large one is refused at once; standard input
        // meets only the read limit and the size check in Parse.
        if (file.size() > kMaxIcsBytes)
            return IcsDocument::Failed(IcsError::TooLarge);
    }
    // One byte more than allowed tells a stream that is too long.
    const QByteArray data = file.read(kMaxIcsBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return IcsDocument::Failed(IcsError::Unreadable);
    return IcsDocument::Parse(data);
}

bool WriteIcsFile(const QString &path, const QByteArray &data)
{
    if (path == QLatin1String("-")) {
        QFile out;
        return out.open(stdout, QIODevice::WriteOnly) && out.write(data) == data.size() && out.flush();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        // This discards the partly written copy, so the target stays untouched.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vostrel
