// Arbitrary bytes as a data link file, and what they hold as a connection: the
// readers either give a result or an AppError, never a crash.
#include "settings/apperror.h"
#include "storage/connectionresolve.h"
#include "storage/datalink.h"

#include <cstddef>
#include <cstdint>

using namespace vostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString init;
    try {
        init = ParseDataLink(bytes);
    } catch (const AppError &) {
        init = QString::fromUtf8(bytes);
    }
    try {
        // No "FILE NAME=" is followed: the fuzzer must not read files.
        if (!init.contains(QLatin1String("file name"), Qt::CaseInsensitive))
            ResolveConnection(init, QStringLiteral("MSDASQL.1"));
    } catch (const AppError &) {
    }
    return 0;
}
