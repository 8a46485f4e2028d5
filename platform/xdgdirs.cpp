#include "platform/xdgdirs.h"

#include <QDir>
#include <QtGlobal>

namespace vostrel {

namespace {

// The convention says a relative path in these variables is invalid and must be ignored.
QString absoluteEnv(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

} // namespace

QString XdgConfigHome()
{
    const QString dir = absoluteEnv("XDG_CONFIG_HOME");
    return dir.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : dir;
}

QString XdgRuntimeDir() { return absoluteEnv("XDG_RUNTIME_DIR"); }

} // namespace vostrel
