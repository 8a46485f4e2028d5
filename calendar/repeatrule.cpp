#include "calendar/repeatrule.h"

#include "calendar/lunar.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vostrel {

namespace {

// Every kind but the weekly one gives exactly one occurrence per period of its
// unit (a day, a month, a year, a lunar year, a lunar month). Periods are counted
// from the begin's period; occurrence n lies in period n * Interval, so the count
// of a rule never needs a walk from the begin.

int wholeDay(DayNumber value)
{
    return static_cast<int>(std::floor(value));
}

int monthIndex(const CivilDate &d)
{
    return d.year * 12 + (d.month - 1);
}

// Cumulative month counts (leap months included) of the lunar years, so that a
// lunar month has a running number and back.
struct LunarMonthTable {
    std::array<int, kLastLunarYear - kFirstLunarYear + 2> yearFirst{};
    LunarMonthTable()
    {
        int months = 0;
        for (int y = kFirstLunarYear; y <= kLastLunarYear; ++y) {
            yearFirst[static_cast<size_t>(y - kFirstLunarYear)] = months;
            months += LeapMonth(y) > 0 ? 13 : 12;
        }
        yearFirst.back() = months;
    }
};

const LunarMonthTable &lunarMonths()
{
    static const LunarMonthTable table;
    return table;
}

int lunarOrdinal(const LunarDate &d)
{
    const int leap = LeapMonth(d.Year);
    int n = lunarMonths().yearFirst[static_cast<size_t>(d.Year - kFirstLunarYear)] + d.Month - 1;
    if (leap > 0 && (leap < d.Month || (leap == d.Month && d.IsLeap)))
        ++n;
    return n;
}

// The lunar month of a running number, day 1; all zero beyond the table.
LunarDate lunarMonthOf(int ordinal)
{
    const auto &first = lunarMonths().yearFirst;
    if (ordinal < 0 || ordinal >= first.back())
        return {};
    const auto next = std::upper_bound(first.begin(), first.end(), ordinal);
    const int year = kFirstLunarYear + static_cast<int>(next - first.begin()) - 1;
    const int rest = ordinal - first[static_cast<size_t>(year - kFirstLunarYear)];
    const int leap = LeapMonth(year);
    LunarDate d{year, rest + 1, 1, false};
    if (leap > 0 && rest == leap) {
        d.Month = leap;
        d.IsLeap = true;
    } else if (leap > 0 && rest > leap) {
        d.Month = rest;
    }
    return d;
}

int lunarMonthLength(const LunarDate &d)
{
    return d.IsLeap ? LeapMonthDays(d.Year) : LunarMonthDays(d.Year, d.Month);
}

class Expander {
public:
    Expander(const RepeatRule &rule, DayNumber begin)
        : m_rule(rule), m_begin(begin), m_beginDay(wholeDay(begin)),
          m_timeOfDay(begin - std::floor(begin)), m_civil(DecodeDate(begin)),
          m_lunar(GregorianToLunar(begin))
    {
        if (m_rule.Interval < 1)
            m_rule.Interval = 1;
    }

    std::vector<Occurrence> run(int firstDay, int lastDay) const
    {
        std::vector<Occurrence> out;
        firstDay = std::max(firstDay, m_beginDay);
        if (m_rule.Until > 0)
            lastDay = std::min(lastDay, wholeDay(m_rule.Until));
        if (firstDay > lastDay)
            return out;
        if (m_beginDay >= firstDay)
            out.push_back({m_begin, 0});
        if (m_rule.Kind == RepeatKind::Weekly) {
            weekly(std::max(firstDay, m_beginDay + 1), lastDay, out);
            return out;
        }
        int periodLo = 0, periodHi = -1;
        if (!periodSpan(firstDay, lastDay, periodLo, periodHi))
            return out;
        const int interval = m_rule.Interval;
        const int nLo = std::max(1, (std::max(periodLo, 0) + interval - 1) / interval);
        const int nHi = periodHi / interval;
        for (int n = nLo; n <= nHi; ++n) {
            if (m_rule.Count > 0 && n >= m_rule.Count)
                break;
            const int day = dayOfPeriod(n * interval);
            if (day <= 0)
                break; // beyond the lunar table
            if (day > lastDay)
                break;
            if (day >= firstDay)
                out.push_back({day + m_timeOfDay, n});
        }
        return out;
    }

private:
    // The periods (counted from the begin's) that the days touch.
    bool periodSpan(int firstDay, int lastDay, int &lo, int &hi) const
    {
        switch (m_rule.Kind) {
        case RepeatKind::None:
            return false;
        case RepeatKind::Daily:
            lo = firstDay - m_beginDay;
            hi = lastDay - m_beginDay;
            return true;
        case RepeatKind::Monthly:
            lo = monthIndex(DecodeDate(firstDay)) - monthIndex(m_civil);
            hi = monthIndex(DecodeDate(lastDay)) - monthIndex(m_civil);
            return true;
        case RepeatKind::YearlySolar:
            lo = DecodeDate(firstDay).year - m_civil.year;
            hi = DecodeDate(lastDay).year - m_civil.year;
            return true;
        case RepeatKind::YearlyLunar:
        case RepeatKind::MonthlyLunar: {
            if (m_lunar.Year == 0)
                return false;
            const LunarDate a = GregorianToLunar(firstDay);
            const LunarDate b = GregorianToLunar(std::min(lastDay, kEndLunarDay - 1));
            if (a.Year == 0 || b.Year == 0)
                return false;
            if (m_rule.Kind == RepeatKind::YearlyLunar) {
                lo = a.Year - m_lunar.Year;
                hi = b.Year - m_lunar.Year;
            } else {
                lo = lunarOrdinal(a) - lunarOrdinal(m_lunar);
                hi = lunarOrdinal(b) - lunarOrdinal(m_lunar);
            }
            return true;
        }
        case RepeatKind::Weekly:
            break;
        }
        return false;
    }

    // The day of the occurrence in period k (k >= 1), 0 when there is none.
    int dayOfPeriod(int k) const
    {
        switch (m_rule.Kind) {
        case RepeatKind::Daily:
            return m_beginDay + k;
        case RepeatKind::Monthly: {
            const int index = monthIndex(m_civil) + k;
            const int year = index / 12, month = index % 12 + 1;
            return wholeDay(EncodeDate(year, month, std::min(m_civil.day, DaysInMonth(year, month))));
        }
        case RepeatKind::YearlySolar: {
            const int year = m_civil.year + k;
            return wholeDay(EncodeDate(year, m_civil.month,
                                       std::min(m_civil.day, DaysInMonth(year, m_civil.month))));
        }
        case RepeatKind::YearlyLunar: {
            // A leap-month date comes back in the ordinary month of its number.
            LunarDate d{m_lunar.Year + k, m_lunar.Month, m_lunar.Day, false};
            if (d.Year > kLastLunarYear)
                return 0;
            d.Day = std::min(d.Day, LunarMonthDays(d.Year, d.Month));
            return wholeDay(LunarToGregorian(d));
        }
        case RepeatKind::MonthlyLunar: {
            LunarDate d = lunarMonthOf(lunarOrdinal(m_lunar) + k);
            if (d.Year == 0)
                return 0;
            d.Day = std::min(m_lunar.Day, lunarMonthLength(d));
            return wholeDay(LunarToGregorian(d));
        }
        case RepeatKind::None:
        case RepeatKind::Weekly:
            break;
        }
        return 0;
    }

    unsigned weekMask() const
    {
        const unsigned mask = m_rule.WeekdayMask & 0x7Fu;
        return mask != 0 ? mask : 1u << (DayOfWeek(m_beginDay) - 1);
    }

    // Days after the begin, one by one: a weekly rule has no fixed count per period
    // in the begin's week.
    void weekly(int firstDay, int lastDay, std::vector<Occurrence> &out) const
    {
        const unsigned mask = weekMask();
        const int perWeek = __builtin_popcount(mask);
        const int beginWeekday = DayOfWeek(m_beginDay) - 1; // 0 Sunday
        const int beginSunday = m_beginDay - beginWeekday;
        // Occurrences of the begin's week: the begin and the mask's later days.
        const int firstWeek = 1 + __builtin_popcount(mask & ~((2u << beginWeekday) - 1));
        for (int day = firstDay; day <= lastDay; ++day) {
            const int weekday = DayOfWeek(day) - 1;
            if ((mask & (1u << weekday)) == 0)
                continue;
            const int week = (day - weekday - beginSunday) / 7;
            if (week % m_rule.Interval != 0)
                continue;
            const unsigned earlier = mask & ((1u << weekday) - 1);
            int n;
            if (week == 0)
                n = 1 + __builtin_popcount(earlier & ~((2u << beginWeekday) - 1));
            else
                n = firstWeek + (week / m_rule.Interval - 1) * perWeek + __builtin_popcount(earlier);
            if (m_rule.Count > 0 && n >= m_rule.Count)
                return;
            out.push_back({day + m_timeOfDay, n});
        }
    }

    RepeatRule m_rule;
    DayNumber m_begin;
    int m_beginDay;
    DayNumber m_timeOfDay;
    CivilDate m_civil;
    LunarDate m_lunar;
};

} // namespace

bool operator==(const RepeatRule &a, const RepeatRule &b)
{
    return a.Kind == b.Kind && a.Interval == b.Interval && a.WeekdayMask == b.WeekdayMask
        && a.Until == b.Until && a.Count == b.Count;
}

bool operator!=(const RepeatRule &a, const RepeatRule &b)
{
    return !(a == b);
}

bool IsValidRule(const RepeatRule &rule, DayNumber begin)
{
    const int kind = static_cast<int>(rule.Kind);
    if (kind < kFirstRepeatKind || kind > kLastRepeatKind)
        return false;
    if (rule.Interval < 1 || rule.Interval > 999 || rule.Count < 0)
        return false;
    if ((rule.WeekdayMask & ~0x7Fu) != 0)
        return false;
    if (rule.Until != 0 && wholeDay(rule.Until) < wholeDay(begin))
        return false;
    return true;
}

std::vector<Occurrence> Occurrences(const RepeatRule &rule, DayNumber begin, DayNumber firstDay,
                                    DayNumber lastDay)
{
    return Expander(rule, begin).run(wholeDay(firstDay), wholeDay(lastDay));
}

std::vector<DayNumber> NextOccurrences(const RepeatRule &rule, DayNumber begin, DayNumber fromDay,
                                       int count)
{
    std::vector<DayNumber> out;
    if (rule.Kind == RepeatKind::None || count <= 0)
        return out;
    const Expander expander(rule, begin);
    // Windows of about a year, up to two centuries on: enough for any rule that
    // still has dates ahead, without walking one that has ended.
    constexpr int kWindow = 400;
    int from = std::max(wholeDay(fromDay), wholeDay(begin) + 1);
    const int horizon = from + 200 * 366;
    while (static_cast<int>(out.size()) < count && from < horizon) {
        for (const Occurrence &o : expander.run(from, from + kWindow - 1)) {
            if (o.Index > 0 && static_cast<int>(out.size()) < count)
                out.push_back(o.Begin);
        }
        if (rule.Until > 0 && from + kWindow > wholeDay(rule.Until))
            break;
        from += kWindow;
    }
    return out;
}

int LastOccurrenceDay(const RepeatRule &rule, DayNumber begin)
{
    const int beginDay = wholeDay(begin);
    if (rule.Kind == RepeatKind::None)
        return beginDay;
    const bool lunar = rule.Kind == RepeatKind::YearlyLunar || rule.Kind == RepeatKind::MonthlyLunar;
    int last = lunar ? kEndLunarDay - 1 : kOpenEndDay;
    if (rule.Until > 0)
        last = std::min(last, wholeDay(rule.Until));
    if (rule.Count > 0) {
        if (rule.Count == 1)
            return beginDay;
        const auto next = NextOccurrences(rule, begin, begin, rule.Count - 1);
        if (!next.empty())
            last = std::min(last, wholeDay(next.back()));
    }
    return std::max(last, beginDay);
}

} // namespace vostrel
