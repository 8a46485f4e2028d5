// The colour text reader on any text: it answers or refuses, and every colour it
// accepts is written back as a text that reads as the same colour.
#include "settings/colortext.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                           static_cast<qsizetype>(size));
    vostrel::ColorValue value = 0;
    if (!vostrel::TryStringToColor(text, value))
        return 0;
    vostrel::ColorValue again = 0;
    if (!vostrel::TryStringToColor(vostrel::ColorToString(value), again) || again != value)
        __builtin_trap();
    return 0;
}
