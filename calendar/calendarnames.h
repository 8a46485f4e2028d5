#pragma once
// Short Chinese and English names for calendar values (UTF-8).

#include <string>

namespace vostrel {

// 初一 .. 初十, 十一 .. 十九, 二十, 廿一 .. 廿九, 三十; the empty text outside 1..30.
std::string LunarDayName(int day);

// Stem, branch and zodiac animal of a lunar year, e.g. "庚子(鼠年)" for 1900; the
// empty text before 1864, where the cycle count would go negative.
std::string CyclicalYearName(int year);

// "JAN" .. "DEC"; a month below 1 gives "JAN", above 12 "DEC".
std::string MonthAbbreviation(int month);

} // namespace vostrel
