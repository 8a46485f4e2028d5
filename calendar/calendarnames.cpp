/*
 * Produces Chinese calendar names from fixed tables. Lunar day names are built from a prefix and a
 * numeral, and cyclical year names from the stems, branches and animals; there are also English
 * month abbreviations. Each function returns a new std::string. Days outside 1 to 30 and years
 * before the cycle start give an empty string, while months are clamped.
 */
#include "calendar/calendarnames.h"

#include <array>
#include <string_view>

namespace vostrel {

// The usual Chinese numerals and sexagenary-cycle names.
// clang-format off
inline constexpr std::array<std::string_view, 11> ChineseNumerals = {
    "日", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十",
};
// Prefixes of days 1..10, 11..19 and 21..29.
inline constexpr std::array<std::string_view, 3> LunarDayPrefixes = {"初", "十", "廿"};
inline constexpr std::array<std::string_view, 10> HeavenlyStems = {
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸",
};
inline constexpr std::array<std::string_view, 12> EarthlyBranches = {
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥",
};
inline constexpr std::array<std::string_view, 12> ZodiacAnimals = {
    "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪",
};
inline constexpr std::array<std::string_view, 12> MonthAbbreviations = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
};
// clang-format on

namespace {

// 1864 was a 甲子 year, the first of a sixty-year cycle.
constexpr int kCycleStart = 1864;

// Reserves the combined size, so the two pieces append without regrowing.
std::string join(std::string_view a, std::string_view b)
{
    std::string text;
    text.reserve(a.size() + b.size());
    text.append(a).append(b);
    return text;
}

} // namespace

// Day 15 gives 十五, and day 10 gives 初十 because ChineseNumerals[10] is 十. Days 20 and 30 put 二 and
// 三 before 十 instead of a prefix.
std::string LunarDayName(int day)
{
    if (day >= 1 && day <= 10)
        return join(LunarDayPrefixes[0], ChineseNumerals[static_cast<size_t>(day)]);
    if (day >= 11 && day <= 19)
        return join(LunarDayPrefixes[1], ChineseNumerals[static_cast<size_t>(day - 10)]);
    if (day == 20)
        return join(ChineseNumerals[2], ChineseNumerals[10]);
    if (day >= 21 && day <= 29)
        return join(LunarDayPrefixes[2], ChineseNumerals[static_cast<size_t>(day - 20)]);
    if (day == 30)
        return join(ChineseNumerals[3], ChineseNumerals[10]);
    return {};
}

std::string CyclicalYearName(int year)
{
    if (year < kCycleStart)
        return {};
    // 2024 gives cycle 160: 160 % 10 = 0 picks 甲, 160 % 12 = 4 picks 辰, and (2024 - 4) % 12 = 4
    // picks 龙, so the result is 甲辰(龙年).
    const auto cycle = static_cast<size_t>(year - kCycleStart);
    std::string text;
    text.reserve(16);
    text.append(HeavenlyStems[cycle % HeavenlyStems.size()]);
    text.append(EarthlyBranches[cycle % EarthlyBranches.size()]);
    text.append("(");
    // The animal cycle starts with the rat in year 4.
    text.append(ZodiacAnimals[static_cast<size_t>(year - 4) % ZodiacAnimals.size()]);
    text.append("年)");
    return text;
}

std::string MonthAbbreviation(int month)
{
    // Out-of-range months clamp: 0 gives JAN and 13 gives DEC.
    const int index = month < 1 ? 0 : month > 12 ? 11 : month - 1;
    return std::string(MonthAbbreviations[static_cast<size_t>(index)]);
}

} // namespace vostrel
