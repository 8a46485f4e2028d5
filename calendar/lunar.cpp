#include "calendar/lunar.h"

#include <algorithm>
#include <array>

namespace vostrel {

// One entry per lunar year 1900..2100. Bits 15..4: months 1..12, set = 30 days,
// clear = 29 days. Bits 3..0: the leap month, 0 for none; 0xF means no leap month
// and a 30-day leap month in the year before (a leap month is 29 days otherwise).
// This is the packed table long circulated with Chinese calendar converters, with
// one mend: 1906 reads 0x6554 instead of 0x5554. The new moon that begins month 4 fell at
// 00:06 China time on 24 April 1906, so month 3 has 30 days and month 4 has 29;
// the year's length and its leap month 4 are unchanged.
// clang-format off
inline constexpr std::array<uint16_t, 201> LunarYearTable = {
    0x4BD8, 0x4AE0, 0xA570, 0x54D5, 0xD260, 0xD950, 0x6554, 0x56AF, 0x9AD0, 0x55D2, // 1900
    0x4AE0, 0xA5B6, 0xA4D0, 0xD250, 0xD295, 0xB54F, 0xD6A0, 0xADA2, 0x95B0, 0x4977, // 1910
    0x497F, 0xA4B0, 0xB4B5, 0x6A50, 0x6D40, 0xAB54, 0x2B6F, 0x9570, 0x52F2, 0x4970, // 1920
    0x6566, 0xD4A0, 0xEA50, 0x6A95, 0x5ADF, 0x2B60, 0x86E3, 0x92EF, 0xC8D7, 0xC95F, // 1930
    0xD4A0, 0xD8A6, 0xB55F, 0x56A0, 0xA5B4, 0x25DF, 0x92D0, 0xD2B2, 0xA950, 0xB557, // 1940
    0x6CA0, 0xB550, 0x5355, 0x4DAF, 0xA5B0, 0x4573, 0x52BF, 0xA9A8, 0xE950, 0x6AA0, // 1950
    0xAEA6, 0xAB50, 0x4B60, 0xAAE4, 0xA570, 0x5260, 0xF263, 0xD950, 0x5B57, 0x56A0, // 1960
    0x96D0, 0x4DD5, 0x4AD0, 0xA4D0, 0xD4D4, 0xD250, 0xD558, 0xB540, 0xB6A0, 0x95A6, // 1970
    0x95BF, 0x49B0, 0xA974, 0xA4B0, 0xB27A, 0x6A50, 0x6D40, 0xAF46, 0xAB60, 0x9570, // 1980
    0x4AF5, 0x4970, 0x64B0, 0x74A3, 0xEA50, 0x6B58, 0x5AC0, 0xAB60, 0x96D5, 0x92E0, // 1990
    0xC960, 0xD954, 0xD4A0, 0xDA50, 0x7552, 0x56A0, 0xABB7, 0x25D0, 0x92D0, 0xCAB5, // 2000
    0xA950, 0xB4A0, 0xBAA4, 0xAD50, 0x55D9, 0x4BA0, 0xA5B0, 0x5176, 0x52BF, 0xA930, // 2010
    0x7954, 0x6AA0, 0xAD50, 0x5B52, 0x4B60, 0xA6E6, 0xA4E0, 0xD260, 0xEA65, 0xD530, // 2020
    0x5AA0, 0x76A3, 0x96D0, 0x4AFB, 0x4AD0, 0xA4D0, 0xD0B6, 0xD25F, 0xD520, 0xDD45, // 2030
    0xB5A0, 0x56D0, 0x55B2, 0x49B0, 0xA577, 0xA4B0, 0xAA50, 0xB255, 0x6D2F, 0xADA0, // 2040
    0x4B63, 0x937F, 0x49F8, 0x4970, 0x64B0, 0x68A6, 0xEA5F, 0x6B20, 0xA6C4, 0xAAEF, // 2050
    0x92E0, 0xD2E3, 0xC960, 0xD557, 0xD4A0, 0xDA50, 0x5D55, 0x56A0, 0xA6D0, 0x55D4, // 2060
    0x52D0, 0xA9B8, 0xA950, 0xB4A0, 0xB6A6, 0xAD50, 0x55A0, 0xABA4, 0xA5B0, 0x52B0, // 2070
    0xB273, 0x6930, 0x7337, 0x6AA0, 0xAD50, 0x4B55, 0x4B6F, 0xA570, 0x54E4, 0xD260, // 2080
    0xE968, 0xD520, 0xDAA0, 0x6AA6, 0x56DF, 0x4AE0, 0xA9D4, 0xA4D0, 0xD150, 0xF252, // 2090
    0xD520,                                                                         // 2100
};
// clang-format on

namespace {

constexpr bool inTable(int year)
{
    return year >= kFirstLunarYear && year <= kLastLunarYear;
}

// Callers have checked inTable(year), except leapMonthDays, which may read the
// year after 2100 only when 2100 has a leap month, and it has none.
constexpr unsigned entry(int year)
{
    return year > kLastLunarYear ? 0u : LunarYearTable[static_cast<size_t>(year - kFirstLunarYear)];
}

constexpr int leapMonth(int year)
{
    const unsigned low = entry(year) & 0xFu;
    return low == 0xFu ? 0 : static_cast<int>(low);
}

constexpr int leapMonthDays(int year)
{
    if (leapMonth(year) <= 0)
        return 0;
    return (entry(year + 1) & 0xFu) == 0xFu ? 30 : 29;
}

constexpr int monthDays(int year, int month)
{
    const unsigned mask = month <= 1 ? 0x8000u : 0x8000u >> (month - 1);
    return (entry(year) & mask) != 0 ? 30 : 29;
}

constexpr int yearDays(int year)
{
    int days = 348;
    for (unsigned mask = 0x8000u; mask > 0x8u; mask >>= 1)
        if ((entry(year) & mask) != 0)
            ++days;
    return days + leapMonthDays(year);
}

constexpr size_t kYears = kLastLunarYear - kFirstLunarYear + 1;

// Day number of the first day of every lunar year 1900..2101, computed once at
// compile time so that a conversion needs no walk over the years.
constexpr std::array<int32_t, kYears + 1> makeYearStarts()
{
    std::array<int32_t, kYears + 1> starts{};
    starts[0] = kFirstLunarDay;
    for (size_t i = 0; i < kYears; ++i)
        starts[i + 1] = starts[i] + yearDays(kFirstLunarYear + static_cast<int>(i));
    return starts;
}

constexpr std::array<int32_t, kYears + 1> kYearStarts = makeYearStarts();

static_assert(kYearStarts[kYears] > kEndLunarDay,
              "lunar year 2100 must reach past 31 December 2100");

} // namespace

bool operator==(const LunarDate &a, const LunarDate &b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.IsLeap == b.IsLeap;
}

bool operator!=(const LunarDate &a, const LunarDate &b)
{
    return !(a == b);
}

int LeapMonth(int year)
{
    return inTable(year) ? leapMonth(year) : 0;
}

int LeapMonthDays(int year)
{
    return inTable(year) ? leapMonthDays(year) : 0;
}

int LunarMonthDays(int year, int month)
{
    return inTable(year) && month <= 12 ? monthDays(year, month) : 0;
}

int LunarYearDays(int year)
{
    return inTable(year) ? yearDays(year) : 0;
}

LunarDate GregorianToLunar(DayNumber date)
{
    // Written so that NaN also falls outside.
    if (!(date >= kFirstLunarDay && date < kEndLunarDay))
        return {};
    // Whole days since 31 January 1900; the time of day drops out here.
    const auto day = kFirstLunarDay + static_cast<int32_t>(date - kFirstLunarDay);

    // The last year starting on or before the day.
    const auto next = std::upper_bound(kYearStarts.begin(), kYearStarts.end(), day);
    const auto index = static_cast<int>(next - kYearStarts.begin()) - 1;
    LunarDate result;
    result.Year = kFirstLunarYear + index;
    int offset = day - kYearStarts[static_cast<size_t>(index)];

    // Walk the months; the leap month follows the ordinary month of its number.
    const int leap = leapMonth(result.Year);
    int month = 1;
    for (;; ++month) {
        const int days = monthDays(result.Year, month);
        if (offset < days)
            break;
        offset -= days;
        if (month == leap) {
            const int leapDays = leapMonthDays(result.Year);
            if (offset < leapDays) {
                result.IsLeap = true;
                break;
            }
            offset -= leapDays;
        }
    }
    result.Month = month;
    result.Day = offset + 1;
    return result;
}

DayNumber LunarToGregorian(const LunarDate &date)
{
    if (!inTable(date.Year) || date.Month < 1 || date.Month > 12 || date.Day < 1)
        return 0;
    const int leap = leapMonth(date.Year);
    if (date.IsLeap && leap != date.Month)
        return 0;
    int day = kYearStarts[static_cast<size_t>(date.Year - kFirstLunarYear)];
    for (int month = 1; month < date.Month; ++month) {
        day += monthDays(date.Year, month);
        if (month == leap)
            day += leapMonthDays(date.Year);
    }
    if (date.IsLeap)
        day += monthDays(date.Year, date.Month);
    const int length = date.IsLeap ? leapMonthDays(date.Year) : monthDays(date.Year, date.Month);
    if (date.Day > length)
        return 0;
    day += date.Day - 1;
    // Lunar 2100-12 runs past the end of the table's Gregorian range.
    return day < kEndLunarDay ? day : 0;
}

} // namespace vostrel
