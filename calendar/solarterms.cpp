#include "calendar/solarterms.h"

#include "calendar/solartermdays.h"
#include "calendar/sunposition.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>

namespace vostrel {

// Offsets of the terms from the base moment within a mean year, in minutes; the
// classic mean-year solar-term table.
// clang-format off
inline constexpr std::array<int32_t, 24> SolarTermMinutes = {
         0,  21208,  42467,  63836,  85337, 107014, 128867, 150921,
    173149, 195551, 218072, 240693, 263343, 285989, 308563, 331033,
    353350, 375494, 397447, 419210, 440795, 462224, 483532, 504758,
};

inline constexpr std::array<std::string_view, 24> SolarTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
    "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
    "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};
// clang-format on

namespace {

// The mean tropical year in milliseconds. The product with the year count is
// taken in extended precision (80-bit long double on x86) before it is rounded
// to a double; where long double is a plain double the last millisecond of a
// moment may differ in rare cases.
constexpr long double kMeanYearMs = 31556925974.7L;
constexpr double kMsPerMinute = 60000.0;
constexpr double kMsPerDay = 86400000.0;
// 6 January 1900, 02:05:00.000, the moment of 小寒 that year.
constexpr double kBaseMoment = 7.0 + (2 * 60 + 5) * kMsPerMinute / kMsPerDay;

// Nearest whole number, a value exactly halfway going to the even neighbour;
// spelt out so that it does not depend on the floating-point rounding mode.
double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double fraction = x - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// Day numbers from 1 January 1 to 31 December 9999, the dates that can be
// decoded into a year and month.
constexpr double kFirstDecodableDay = -693593.0;
constexpr double kLastDecodableDay = 2958465.0;

} // namespace

DayNumber SolarTermMoment(int year, int term)
{
    if (term < 0 || term >= static_cast<int>(SolarTermMinutes.size()))
        return std::numeric_limits<double>::quiet_NaN();
    const long double years = static_cast<long double>(year) - 1900.0L;
    const long double sum = years * kMeanYearMs
        + static_cast<long double>(SolarTermMinutes[static_cast<size_t>(term)]) * kMsPerMinute;
    const double ms = roundHalfEven(static_cast<double>(sum));
    const double linear = (kBaseMoment * kMsPerDay + ms) / kMsPerDay;
    if (linear >= 0.0)
        return linear;
    // Before day 0 a day number keeps the time of day as a fraction counted away
    // from zero (day -5 at 18:00 is -5.75), so that its whole-day part is the day.
    const double day = std::floor(linear);
    return day - (linear - day);
}

namespace {

// Term days computed for years outside the table, kept once computed: a month view
// asks for the same year some forty times.
std::array<DayNumber, 24> computedTermDays(int year)
{
    static std::mutex mutex;
    static std::map<int, std::array<DayNumber, 24>> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(year); it != cache.end())
        return it->second;
    if (cache.size() >= 64)
        cache.clear();
    std::array<DayNumber, 24> days{};
    for (int term = 0; term < 24; ++term)
        days[static_cast<size_t>(term)] = std::trunc(ApparentSolarTermMoment(year, term));
    return cache.emplace(year, days).first->second;
}

} // namespace

int SolarTermOfDay(DayNumber date)
{
    // A time of day never matches a whole day; this also keeps NaN and far-away
    // values away from the date decoding.
    if (!(date >= kFirstDecodableDay && date <= kLastDecodableDay) || date != std::floor(date))
        return -1;
    const CivilDate civil = DecodeDate(date);
    if (civil.year >= kFirstTabledTermYear && civil.year <= kLastTabledTermYear) {
        // In the table's years every term lies in its own month (the generator
        // checks it), so the two terms of the date's month are all to try.
        const int first = 2 * (civil.month - 1);
        for (int term = first; term <= first + 1; ++term)
            if (TabledSolarTermDay(civil.year, term) == civil.day)
                return term;
        return -1;
    }
    // Far from the present a term may slip into the next month or year.
    for (int year = civil.year - 1; year <= civil.year + 1; ++year) {
        const std::array<DayNumber, 24> days = computedTermDays(year);
        for (int term = 0; term < 24; ++term)
            if (days[static_cast<size_t>(term)] == date)
                return term;
    }
    return -1;
}

std::string SolarTermName(DayNumber date)
{
    const int term = SolarTermOfDay(date);
    return term < 0 ? std::string() : std::string(SolarTermNames[static_cast<size_t>(term)]);
}

} // namespace vostrel
