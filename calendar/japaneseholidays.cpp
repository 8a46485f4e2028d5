#include "calendar/japaneseholidays.h"

#include <cmath>

namespace vostrel {

namespace {

// A day number from a date, for comparisons with the law's dates.
DayNumber dateOf(int y, int m, int d) { return EncodeDate(y, m, d); }

// Day of month of the n-th Monday (n >= 1) of a month.
int nthMonday(int year, int month, int n)
{
    const int firstWeekday = DayOfWeek(EncodeDate(year, month, 1)); // 1 = Sunday
    const int firstMonday = 1 + (9 - firstWeekday) % 7;
    return firstMonday + 7 * (n - 1);
}

// The national holidays (祝日) that the act and the special acts name, without the
// substitute and citizens' holidays that follow from them.
std::string nationalHoliday(int y, int m, int d)
{
    if (dateOf(y, m, d) < dateOf(1948, 7, 20))
        return {};
    // One-off days of special acts.
    struct OneOff { int y, m, d; const char *name; };
    static constexpr OneOff kOneOffs[] = {
        {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
        {1989, 2, 24, "昭和天皇の大喪の礼"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
        {2019, 5, 1, "天皇の即位の日"},
        {2019, 10, 22, "即位礼正殿の儀"},
    };
    for (const OneOff &o : kOneOffs)
        if (o.y == y && o.m == m && o.d == d)
            return o.name;

    switch (m) {
    case 1:
        if (d == 1 && y >= 1949)
            return "元日";
        if ((y < 2000 && d == 15) || (y >= 2000 && d == nthMonday(y, 1, 2)))
            return "成人の日";
        break;
    case 2:
        if (d == 11 && y >= 1967)
            return "建国記念の日";
        if (d == 23 && y >= 2020)
            return "天皇誕生日";
        break;
    case 3:
        if (d == VernalEquinoxDay(y))
            return "春分の日";
        break;
    case 4:
        if (d == 29) {
            if (y <= 1988)
                return "天皇誕生日";
            return y <= 2006 ? "みどりの日" : "昭和の日";
        }
        break;
    case 5:
        if (d == 3)
            return "憲法記念日";
        if (d == 4 && y >= 2007)
            return "みどりの日";
        if (d == 5)
            return "こどもの日";
        break;
    case 7:
        // The Tokyo Olympics moved three holidays in 2020 and 2021 by special acts.
        if (y == 2020)
            return d == 23 ? "海の日" : d == 24 ? "スポーツの日" : "";
        if (y == 2021)
            return d == 22 ? "海の日" : d == 23 ? "スポーツの日" : "";
        if ((y >= 1996 && y <= 2002 && d == 20) || (y >= 2003 && d == nthMonday(y, 7, 3)))
            return "海の日";
        break;
    case 8:
        if ((y == 2020 && d == 10) || (y == 2021 && d == 8)
            || (y >= 2016 && y != 2020 && y != 2021 && d == 11))
            return "山の日";
        break;
    case 9:
        if ((y >= 1966 && y <= 2002 && d == 15) || (y >= 2003 && d == nthMonday(y, 9, 3)))
            return "敬老の日";
        if (d == AutumnalEquinoxDay(y))
            return "秋分の日";
        break;
    case 10:
        if (y >= 1966 && y <= 1999 && d == 10)
            return "体育の日";
        if (y >= 2000 && y <= 2019 && d == nthMonday(y, 10, 2))
            return "体育の日";
        if (y >= 2022 && d == nthMonday(y, 10, 2))
            return "スポーツの日";
        break;
    case 11:
        if (d == 3)
            return "文化の日";
        if (d == 23)
            return "勤労感謝の日";
        break;
    case 12:
        if (d == 23 && y >= 1989 && y <= 2018)
            return "天皇誕生日";
        break;
    default:
        break;
    }
    return {};
}

bool isNationalHoliday(DayNumber day)
{
    const CivilDate c = DecodeDate(day);
    return !nationalHoliday(c.year, c.month, c.day).empty();
}

bool isSubstituteHoliday(DayNumber day)
{
    if (day < dateOf(1973, 4, 12) || isNationalHoliday(day))
        return false;
    if (day < dateOf(2007, 1, 1)) {
        // The Monday after a holiday on a Sunday.
        return DayOfWeek(day) == 2 && isNationalHoliday(day - 1);
    }
    // From 2007: the first day after a holiday on a Sunday that is no holiday itself
    // (so after a run of holidays such as Golden Week).
    for (DayNumber before = day - 1; isNationalHoliday(before); --before)
        if (DayOfWeek(before) == 1)
            return true;
    return false;
}

bool isCitizensHoliday(DayNumber day)
{
    if (day < dateOf(1985, 12, 27) || isNationalHoliday(day))
        return false;
    if (!isNationalHoliday(day - 1) || !isNationalHoliday(day + 1))
        return false;
    // Until 2006 a Sunday or a substitute holiday between two holidays stayed what
    // it was; from 2007 any day that is no national holiday itself qualifies.
    if (day < dateOf(2007, 1, 1))
        return DayOfWeek(day) != 1 && !isSubstituteHoliday(day);
    return true;
}

// The standard approximation: the integer part of a linear term in the year with
// the leap-year cycle taken out, constants per range (truncation, not floor, in
// the cycle term, as published).
int equinoxDay(int year, double before1980, double from1980, double from2100)
{
    double base = 0;
    int cycleOrigin = 1980;
    if (year >= 1900 && year <= 1979) {
        base = before1980;
        cycleOrigin = 1983;
    } else if (year >= 1980 && year <= 2099) {
        base = from1980;
    } else if (year >= 2100 && year <= 2150) {
        base = from2100;
    } else {
        return 0;
    }
    const int cycle = (year - cycleOrigin) / 4; // C++ division truncates toward zero
    return static_cast<int>(std::floor(base + 0.242194 * (year - 1980) - cycle));
}

} // namespace

std::string JapaneseHolidayMark(const std::string &name)
{
    if (name.empty())
        return {};
    return name == "振替休日" || name == "国民の休日" ? "休" : "祝";
}

int VernalEquinoxDay(int year) { return equinoxDay(year, 20.8357, 20.8431, 21.8510); }

int AutumnalEquinoxDay(int year) { return equinoxDay(year, 23.2588, 23.2488, 24.2488); }

std::string JapaneseHoliday(DayNumber date)
{
    if (!std::isfinite(date) || date < dateOf(1948, 7, 20) || date > dateOf(9999, 12, 30))
        return {};
    const DayNumber day = DateOf(date);
    const CivilDate c = DecodeDate(day);
    if (std::string name = nationalHoliday(c.year, c.month, c.day); !name.empty())
        return name;
    if (isSubstituteHoliday(day))
        return "振替休日";
    if (isCitizensHoliday(day))
        return "国民の休日";
    return {};
}

} // namespace vostrel
