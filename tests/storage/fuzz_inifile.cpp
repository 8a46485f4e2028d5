// Arbitrary bytes as an INI file: the reader must never crash, and what it reads
// must respect its own limits.
#include "storage/inifile.h"
#include "storage/serverconfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vostrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const IniFile ini = IniFile::fromBytes(bytes);
    const TServerConfig c = ReadServerConfig(ini);
    if (c.Access.FileName.size() > kIniValueMaxChars || c.MYSQL.FileName.size() > kIniValueMaxChars)
        std::abort();
    int v = 0;
    ParseIniInteger(QString::fromUtf8(bytes), v);
    return 0;
}
