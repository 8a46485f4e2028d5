#include "platform/modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace vostrel {

namespace {

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (a tool or a test without one).
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

void *ModuleFunction(const QString &file, const char *symbol, QString *error)
{
    // A QLibrary that goes out of scope leaves its library loaded; a second one of the
    // same file shares it.
    QLibrary module(ExecutableFolder() + QLatin1Char('/') + file);
    if (!module.load()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(file, module.errorString());
        return nullptr;
    }
    void *function = reinterpret_cast<void *>(module.resolve(symbol));
    if (!function && error)
        *error = QStringLiteral("%1 in %2: %3").arg(QLatin1String(symbol), file, module.errorString());
    return function;
}

} // namespace vostrel
