// Any bytes into the GB2312-to-Big5 conversion and the UTF-8 wrapper: no read past
// the end, the byte length kept, and ASCII input left alone.
#include "i18n/gb2312tobig5.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view in(reinterpret_cast<const char *>(data), size);
    const std::string out = vostrel::GbToBig5(in);
    if (out.size() != in.size())
        std::abort();
    bool ascii = true;
    for (unsigned char c : in)
        ascii = ascii && c < 0x80;
    if (ascii && out != in)
        std::abort();

    const std::string traditional = vostrel::ToTraditionalUtf8(in);
    if (ascii && traditional != in)
        std::abort();
    if (size >= 2)
        (void)vostrel::GbPairIndex(in), (void)vostrel::IsGbPair(in);
    return 0;
}
