#include "storagepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vostrel {

namespace {

QString &overrideDir()
{
    static QString dir;
    return dir;
}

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
    if (!overrideDir().isEmpty())
        return overrideDir();
    QString dir;
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        // Before the application object exists (tools, tests) Qt cannot say; the
        // kernel's link to the running image can.
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return withTrailingSeparator(dir);
}

QString DataFilePath(const QString &name)
{
    // Joined as text, like the configuration expects: "data.mdb" beside the program.
    return ExecutableDir() + name;
}

void SetExecutableDirOverride(const QString &dir)
{
    overrideDir() = dir.isEmpty() ? QString() : withTrailingSeparator(dir);
}

} // namespace vostrel
