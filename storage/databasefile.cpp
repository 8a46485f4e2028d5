#include "storage/databasefile.h"

#include "platform/atomicfile.h"
#include "settings/apperror.h"
#include "storage/serverconfig.h"
#include "storage/storagepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vostrel {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Writes a copy of `from` to `to` through a temporary file that is flushed to the
// disk and replaces `to` only when complete (platform/atomicfile.h).
bool copyWhole(const QString &from, const QString &to, QString *error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("\"%1\": %2").arg(from, in.errorString()));
        return false;
    }
    AtomicFile out(to);
    // Plans are private: the copy is readable by its user only.
    if (!out.open(0600)) {
        setError(error, QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            setError(error, QStringLiteral("\"%1\": %2").arg(from, in.errorString()));
            return false;
        }
        if (n == 0)
            break;
        if (!out.write(buffer, n)) {
            setError(error, QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
            return false;
        }
    }
    if (!out.commit()) {
        setError(error, QStringLiteral("\"%1\": %2").arg(to, out.errorString()));
        return false;
    }
    return true;
}

QString placesText(const DatabaseFileLookup &lookup)
{
    QStringList quoted;
    for (const QString &place : lookup.places)
        quoted << u'"' + place + u'"';
    return quoted.join(QStringLiteral(" nor in "));
}

} // namespace

bool CreateDatabaseFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        setError(error, QStringLiteral("the folder \"%1\" cannot be made").arg(info.absolutePath()));
        return false;
    }
    // NewOnly is O_EXCL: a file that appeared meanwhile (another copy's first start) is kept.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (QFileInfo(path).isFile())
            return true;
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool CopyDatabaseFile(const QString &from, const QString &to, QString *error)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath())) {
        setError(error, QStringLiteral("the folder \"%1\" cannot be made").arg(QFileInfo(to).absolutePath()));
        return false;
    }
    // Committed changes may still lie in the journal beside the file; the copy needs
    // them. The journal goes first, so that the main file never stands without it.
    const QString wal = from + QStringLiteral("-wal");
    if (QFileInfo::exists(wal) && QFileInfo(wal).size() > 0 && !copyWhole(wal, to + QStringLiteral("-wal"), error))
        return false;
    if (!copyWhole(from, to, error)) {
        QFile::remove(to + QStringLiteral("-wal"));
        return false;
    }
    return true;
}

QString PrepareDatabaseFile(const QString &programDir, const QString &name)
{
    using State = DatabaseFileLookup::State;
    if (name.isEmpty())
        throw AppError(MissingDatabaseNameText(ServerConfigSource));
    const DatabaseFileLookup lookup = LookupDatabaseFile(programDir, name);
    QString error;
    switch (lookup.state) {
    case State::Found:
        return QString();
    case State::MakeDefault:
        if (!CreateDatabaseFile(lookup.path, &error))
            throw AppError(QStringLiteral("Cannot make the database \"%1\": %2").arg(lookup.path, error));
        return QString();
    case State::CopyNeeded:
        if (!CopyDatabaseFile(lookup.source, lookup.path, &error)) {
            throw AppError(QStringLiteral("Cannot copy the database \"%1\" to \"%2\", where it could be "
                                          "written: %3")
                               .arg(lookup.source, lookup.path, error));
        }
        return QStringLiteral("The database \"%1\" cannot be written beside the program, so it was copied "
                              "to \"%2\". Your plans are kept there from now on.")
            .arg(lookup.source, lookup.path);
    case State::Missing:
        break;
    }
    QString text = QStringLiteral("Cannot open the database \"%1\": the file does not exist").arg(lookup.path);
    if (!QDir::isAbsolutePath(name))
        text += QStringLiteral(" (\"%1\" is neither in %2)").arg(name, placesText(lookup));
    text += QStringLiteral(". To start a new calendar there, make an empty file of that name.");
    throw AppError(text);
}

} // namespace vostrel
