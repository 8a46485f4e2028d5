#include "i18n/traditionaldisplay.h"

#include "i18n/gb2312tobig5.h"

#include <algorithm>

namespace vostrel {

namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for a byte that starts none).
std::size_t sequenceLength(unsigned char b)
{
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    return 1;
}

} // namespace

std::string ToTraditionalDisplay(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pending = 0; // start of the text not yet converted
    std::size_t i = 0;
    while (i < utf8.size()) {
        const TraditionalWord *word = nullptr;
        for (std::size_t k = 0; k < kTraditionalWordCount && !word; ++k) {
            if (utf8.substr(i).substr(0, std::string_view(kTraditionalWords[k].simplified).size())
                == kTraditionalWords[k].simplified)
                word = &kTraditionalWords[k];
        }
        if (!word) {
            i += std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
            continue;
        }
        out += ToTraditionalUtf8(utf8.substr(pending, i - pending));
        out += word->traditional;
        i += std::string_view(word->simplified).size();
        pending = i;
    }
    out += ToTraditionalUtf8(utf8.substr(pending));
    return out;
}

} // namespace vostrel
