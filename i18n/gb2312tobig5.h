#pragma once

// GB2312 to Big5 conversion for Traditional Chinese: the calendar's words are
// simplified-script GB2312 text; a Traditional Chinese reader gets them in Big5, in
// traditional characters. One table lookup per character; the byte length of a text
// never changes. ToTraditionalUtf8 is the same conversion for the UTF-8 display path.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vostrel {

// One entry per GB2312 pair: first byte 0xA1..0xF7 (87 rows), second byte 0xA1..0xFE.
inline constexpr std::size_t kGbToBig5TableSize = 8178;

// The entry of a pair without Big5 counterpart: two ASCII blanks, so that the text
// keeps its length in bytes.
inline constexpr std::uint16_t kNoBig5Counterpart = 0x2020;

// Entry GbPairIndex(pair): the Big5 code (lead byte high, trail byte low).
extern const std::array<std::uint16_t, kGbToBig5TableSize> GbToBig5Table;

// True when the text has two bytes or more and its first byte lies in 0xA1..0xF7 and
// its second in 0xA1..0xFE.
bool IsGbPair(std::string_view text);

// (first byte - 0xA1) * 94 + (second byte - 0xA1) of the first two bytes, whether or
// not they form a pair; -1 for a text shorter than two bytes.
int GbPairIndex(std::string_view text);

// The two bytes of a 16-bit code: high byte first.
std::string Big5CodeText(std::uint16_t code);

// Each GB2312 pair becomes its Big5 code; every other byte (ASCII, a lead byte at the
// end or before a byte outside 0xA1..0xFE, NUL) passes unchanged, and the byte after
// such a lead is looked at afresh. Any bytes are accepted.
std::string GbToBig5(std::string_view text);

// UTF-8 text to Traditional Chinese UTF-8: runs of GB2312 characters go through
// GB2312 bytes, GbToBig5 and back from Big5; characters outside GB2312 and bytes that
// are not valid UTF-8 pass unchanged.
std::string ToTraditionalUtf8(std::string_view utf8);

} // namespace vostrel
