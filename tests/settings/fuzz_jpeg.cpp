// The JPEG decoder on any bytes: it returns a picture or an error, never ends the
// process. Seeds: tests/settings/fuzz_jpeg_seeds/ (scripts/fuzz.sh uses them).
#include "settings/picture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QImage image;
    QString error;
    const bool ok = vostrel::DecodeJpeg(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), image, error);
    if (ok == image.isNull() || ok == !error.isEmpty())
        __builtin_trap();
    return 0;
}
