#include "storage/storagepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vostrel {

namespace {

QString withTrailingSeparator(const QString &dir)
{
    QString native = QDir::toNativeSeparators(dir);
    if (!native.endsWith(u'/') && !native.endsWith(u'\\'))
        native += QDir::separator();
    return native;
}

} // namespace

QString ExecutableDir()
{
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        // Before the application object exists (tools, tests) Qt cannot say; the
        // kernel's link to the running image can.
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return withTrailingSeparator(dir);
}

QString UserDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withTrailingSeparator(base + QStringLiteral("/vostrel"));
}

QString WritableDataDir(const QString &programDir)
{
    // Only a folder that is there and refuses writing sends files elsewhere; a
    // configured folder that does not exist yet keeps its own error.
    const QString exe = withTrailingSeparator(programDir);
    const QFileInfo info(exe);
    if (!info.exists() || info.isWritable())
        return exe;
    const QString user = UserDataDir();
    QDir().mkpath(user);
    return user;
}

QString DataFilePath(const QString &programDir, const QString &name)
{
    // Joined as text, like the configuration expects: "data.mdb" beside the program.
    const QString user = UserDataDir() + name;
    if (!name.isEmpty() && QFileInfo::exists(user))
        return user;
    return WritableDataDir(programDir) + name;
}

QString LookupFilePath(const QString &programDir, const QString &name)
{
    const QString user = UserDataDir() + name;
    if (!name.isEmpty() && QFileInfo::exists(user))
        return user;
    return withTrailingSeparator(programDir) + name;
}

DatabaseFileLookup LookupDatabaseFile(const QString &programDir, const QString &name)
{
    const QString program = withTrailingSeparator(programDir);
    using State = DatabaseFileLookup::State;
    DatabaseFileLookup r;
    if (QDir::isAbsolutePath(name)) {
        r.path = name;
        r.places << QFileInfo(name).absolutePath();
        r.state = QFileInfo::exists(name) ? State::Found : State::Missing;
        return r;
    }
    r.places << UserDataDir() << program;
    if (name.isEmpty()) {
        // Nothing named: what is opened is the program's folder itself, which fails.
        r.path = program;
        return r;
    }
    const QString user = UserDataDir() + name;
    const QString exe = program + name;
    const QFileInfo exeDir(program);
    // Only a folder that is there and refuses writing sends the database elsewhere.
    const bool exeWritable = !exeDir.exists() || exeDir.isWritable();
    if (QFileInfo::exists(user)) {
        r.state = State::Found;
        r.path = user;
    } else if (QFileInfo::exists(exe)) {
        r.state = State::Found;
        r.path = exe;
        // A database beside a program that cannot write there cannot be written
        // either (its journal lives in the same folder): the user gets a copy.
        if (!exeWritable && QFileInfo(exe).isFile()) {
            r.state = State::CopyNeeded;
            r.source = exe;
            r.path = user;
        }
    } else {
        r.path = exeWritable ? exe : user;
        r.state = name == QLatin1String(kDefaultDatabaseName) ? State::MakeDefault : State::Missing;
    }
    return r;
}

} // namespace vostrel
