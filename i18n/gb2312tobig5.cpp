#include "i18n/gb2312tobig5.h"

#include "i18n/codepagetables.h"

#include <algorithm>

namespace vostrel {

namespace {

constexpr unsigned kGbFirstLow = 0xA1;
constexpr unsigned kGbFirstHigh = 0xF7;
constexpr unsigned kGbSecondLow = 0xA1;
constexpr unsigned kGbSecondHigh = 0xFE;
constexpr unsigned kGbRowLength = 94;

constexpr char32_t kReplacement = 0xFFFD;

inline bool isPair(unsigned b1, unsigned b2)
{
    return b1 >= kGbFirstLow && b1 <= kGbFirstHigh && b2 >= kGbSecondLow && b2 <= kGbSecondHigh;
}

inline unsigned byteAt(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

// Looks key up in a table sorted by key; returns nullptr when absent.
template <std::size_t N>
const codepage::CodePair *find(const std::array<codepage::CodePair, N> &table, char32_t key)
{
    if (key > 0xFFFF)
        return nullptr;
    const auto it = std::lower_bound(
        table.begin(), table.end(), key,
        [](const codepage::CodePair &p, char32_t k) { return p.key < k; });
    return (it != table.end() && it->key == key) ? &*it : nullptr;
}

// Decodes one UTF-8 character at text[i]; returns its length, or 0 when the bytes
// there are not a valid, shortest-form encoding of a Unicode scalar.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t &cp)
{
    const unsigned b0 = byteAt(text, i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < len)
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned b = byteAt(text, i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Only BMP scalars come out of the Big5 table.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Big5 text as GbToBig5 produces it (ASCII and Big5 pairs) to UTF-8.
void appendBig5AsUtf8(std::string &out, std::string_view big5)
{
    for (std::size_t i = 0; i < big5.size();) {
        const unsigned lead = byteAt(big5, i);
        if (lead < 0x80 || i + 1 == big5.size()) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const auto code = static_cast<char32_t>(lead << 8 | byteAt(big5, i + 1));
        const codepage::CodePair *p = find(codepage::kUnicodeByBig5, code);
        appendUtf8(out, p ? p->value : kReplacement);
        i += 2;
    }
}

} // namespace

bool IsGbPair(std::string_view text)
{
    return text.size() >= 2 && isPair(byteAt(text, 0), byteAt(text, 1));
}

int GbPairIndex(std::string_view text)
{
    if (text.size() < 2)
        return -1;
    return (static_cast<int>(byteAt(text, 0)) - static_cast<int>(kGbFirstLow)) *
               static_cast<int>(kGbRowLength) +
           (static_cast<int>(byteAt(text, 1)) - static_cast<int>(kGbSecondLow));
}

std::string Big5CodeText(std::uint16_t code)
{
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string GbToBig5(std::string_view text)
{
    // The result has the input's length: pairs are rewritten in place.
    std::string out(text);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b1 = byteAt(text, i);
        const unsigned b2 = i + 1 < n ? byteAt(text, i + 1) : 0;
        if (isPair(b1, b2)) {
            const std::uint16_t code =
                GbToBig5Table[(b1 - kGbFirstLow) * kGbRowLength + (b2 - kGbSecondLow)];
            out[i] = static_cast<char>(code >> 8);
            out[i + 1] = static_cast<char>(code & 0xFF);
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

std::string ToTraditionalUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::string gb; // the pending run of GB2312 text
    const auto flush = [&] {
        if (!gb.empty()) {
            appendBig5AsUtf8(out, GbToBig5(gb));
            gb.clear();
        }
    };
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            flush();
            out += utf8[i++];
            continue;
        }
        if (cp < 0x80) {
            // ASCII reads the same in GB2312 and Big5.
            gb += static_cast<char>(cp);
        } else if (const codepage::CodePair *p = find(codepage::kGbIndexByUnicode, cp)) {
            gb += static_cast<char>(kGbFirstLow + p->value / kGbRowLength);
            gb += static_cast<char>(kGbSecondLow + p->value % kGbRowLength);
        } else {
            flush();
            out.append(utf8.substr(i, len));
        }
        i += len;
    }
    flush();
    return out;
}

} // namespace vostrel
