#include "calendar/daynumber.h"

#include <cmath>
#include <cstdint>

namespace vostrel {

namespace {

// Days from 1 March of year 0 of the proleptic Gregorian calendar; after
// H. Hinnant, "chrono-Compatible Low-Level Date Algorithms" (days_from_civil).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilDate civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 30 December 1899 counted from the Unix epoch.
constexpr int64_t kDayZero = -25569;

constexpr double kMsecPerDay = 86400000.0;

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1
        && day <= DaysInMonth(year, month);
}

DayNumber EncodeDate(int year, int month, int day)
{
    return static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month),
                                             static_cast<unsigned>(day))
                               - kDayZero);
}

DayNumber EncodeTime(int hour, int minute, int second, int msec)
{
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / kMsecPerDay;
}

DayNumber EncodeDateTime(const CivilDate &date, const ClockTime &time)
{
    const DayNumber day = EncodeDate(date.year, date.month, date.day);
    const DayNumber t = EncodeTime(time.hour, time.minute, time.second, time.msec);
    // Before day 0 the time still counts forward from midnight of that day.
    return day < 0 ? day - t : day + t;
}

namespace {

// Milliseconds since day 0 midnight of the date, sign-correct for negative days.
void split(DayNumber value, int64_t &days, int64_t &msecOfDay)
{
    days = static_cast<int64_t>(std::trunc(value));
    msecOfDay = std::llround(std::fabs(value - static_cast<double>(days)) * kMsecPerDay);
    if (msecOfDay >= 86400000) {
        // Rounding reached the next midnight.
        msecOfDay -= 86400000;
        days += value < 0 ? -1 : 1;
    }
}

} // namespace

CivilDate DecodeDate(DayNumber value)
{
    int64_t days = 0;
    int64_t ms = 0;
    split(value, days, ms);
    return civilFromDays(days + kDayZero);
}

ClockTime DecodeTime(DayNumber value)
{
    int64_t days = 0;
    int64_t ms = 0;
    split(value, days, ms);
    ClockTime t;
    t.msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

DayNumber DateOf(DayNumber value)
{
    const CivilDate d = DecodeDate(value);
    return EncodeDate(d.year, d.month, d.day);
}

int DayOfWeek(DayNumber value)
{
    const auto days = static_cast<int64_t>(DateOf(value));
    // Day 0 (30 December 1899) was a Saturday.
    const int64_t w = ((days + 6) % 7 + 7) % 7; // 0 = Sunday
    return static_cast<int>(w) + 1;
}

} // namespace vostrel
