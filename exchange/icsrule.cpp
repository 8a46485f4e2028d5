#include "exchange/icsrule.h"

#include "calendar/lunar.h"
#include "exchange/icszone.h"

#include <cmath>
#include <cstring>

namespace vostrel {

namespace {

// clang-format off
inline constexpr const char *kDayNames[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
// clang-format on

bool isEmpty(const short *list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

int countOf(const short *list, int size)
{
    int n = 0;
    while (n < size && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// A BY list that is absent or names only `value`.
bool onlyOrNone(const short *list, int size, int value)
{
    const int n = countOf(list, size);
    return n == 0 || (n == 1 && list[0] == value);
}

} // namespace

QByteArray RuleToRrule(const RepeatRule &rule, DayNumber begin)
{
    const CivilDate day = DecodeDate(begin);
    const LunarDate lunar = GregorianToLunar(begin);
    QByteArray out;
    // A day that some months lack falls back to their last day, as RFC 7529's SKIP
    // says it; shorter days need no scale.
    const bool solarSkip = (rule.Kind == RepeatKind::Monthly && day.day > 28)
        || (rule.Kind == RepeatKind::YearlySolar && day.month == 2 && day.day == 29);
    switch (rule.Kind) {
    case RepeatKind::None:
        return {};
    case RepeatKind::Daily:
        out = "FREQ=DAILY";
        break;
    case RepeatKind::Weekly:
        out = "FREQ=WEEKLY";
        break;
    case RepeatKind::Monthly:
        out = solarSkip ? "RSCALE=GREGORIAN;FREQ=MONTHLY" : "FREQ=MONTHLY";
        break;
    case RepeatKind::YearlySolar:
        out = solarSkip ? "RSCALE=GREGORIAN;FREQ=YEARLY" : "FREQ=YEARLY";
        break;
    case RepeatKind::YearlyLunar:
        out = "RSCALE=CHINESE;FREQ=YEARLY";
        break;
    case RepeatKind::MonthlyLunar:
        out = "RSCALE=CHINESE;FREQ=MONTHLY";
        break;
    }
    if (rule.Interval > 1)
        out += ";INTERVAL=" + QByteArray::number(rule.Interval);
    if (rule.Count > 0)
        out += ";COUNT=" + QByteArray::number(rule.Count);
    if (rule.Until > 0) {
        const icaltimetype until = LocalToUtc(std::floor(rule.Until) + (86399.0 / 86400.0));
        out += ";UNTIL=" + QByteArray(icaltime_as_ical_string(until));
    }
    if (rule.Kind == RepeatKind::Weekly && (rule.WeekdayMask & 0x7F) != 0) {
        QByteArray days;
        for (int i = 0; i < 7; ++i) {
            if (rule.WeekdayMask & (1u << i))
                days += (days.isEmpty() ? "" : ",") + QByteArray(kDayNames[i]);
        }
        out += ";BYDAY=" + days;
    }
    // The ordinary month of the lunar date: a birthday in a leap month comes back in
    // the ordinary month of its number, also in the rare years with that leap month.
    if (rule.Kind == RepeatKind::YearlyLunar && lunar.Year != 0)
        out += ";BYMONTH=" + QByteArray::number(lunar.Month);
    if ((rule.Kind == RepeatKind::YearlyLunar || rule.Kind == RepeatKind::MonthlyLunar) && lunar.Year != 0)
        out += ";BYMONTHDAY=" + QByteArray::number(lunar.Day) + ";SKIP=BACKWARD";
    else if (solarSkip)
        out += ";SKIP=BACKWARD";
    return out;
}

std::optional<RepeatRule> RuleFromRrule(const icalrecurrencetype &r, DayNumber begin, DayNumber untilLocal)
{
    // Parts the calendar's rules do not have.
    if (r.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX || r.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX
        || r.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX || !isEmpty(r.by_year_day) || !isEmpty(r.by_week_no)
        || !isEmpty(r.by_set_pos))
        return std::nullopt;
    if (r.count > 0 && !icaltime_is_null_time(r.until))
        return std::nullopt;
    RepeatRule rule;
    rule.Interval = r.interval > 0 ? r.interval : 1;
    rule.Count = r.count > 0 ? r.count : 0;
    rule.Until = untilLocal > 0 ? std::floor(untilLocal) : 0;
    const CivilDate day = DecodeDate(begin);
    const LunarDate lunar = GregorianToLunar(begin);
    const bool chinese = r.rscale && qstricmp(r.rscale, "CHINESE") == 0;
    const bool gregorian = !r.rscale || qstricmp(r.rscale, "GREGORIAN") == 0;
    if (!chinese && !gregorian)
        return std::nullopt;
    const bool backward = r.skip == ICAL_SKIP_BACKWARD;
    const bool noDays = isEmpty(r.by_day);

    if (chinese) {
        if (lunar.Year == 0 || !noDays || !onlyOrNone(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, lunar.Day))
            return std::nullopt;
        // A day 30 that months lack: only "the month's last day" is the calendar's rule.
        if (lunar.Day == 30 && !backward)
            return std::nullopt;
        if (r.freq == ICAL_YEARLY_RECURRENCE) {
            // BYMONTH names the ordinary month; without it a leap-month start would
            // come back only in leap months (or never).
            const int n = countOf(r.by_month, ICAL_BY_MONTH_SIZE);
            const bool ordinary = n == 1 && r.by_month[0] == lunar.Month;
            if (!(ordinary || (n == 0 && !lunar.IsLeap)))
                return std::nullopt;
            rule.Kind = RepeatKind::YearlyLunar;
            return rule;
        }
        if (r.freq == ICAL_MONTHLY_RECURRENCE && isEmpty(r.by_month)) {
            rule.Kind = RepeatKind::MonthlyLunar;
            return rule;
        }
        return std::nullopt;
    }

    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        if (!noDays || !isEmpty(r.by_month_day) || !isEmpty(r.by_month))
            return std::nullopt;
        rule.Kind = RepeatKind::Daily;
        return rule;
    case ICAL_WEEKLY_RECURRENCE: {
        if (!isEmpty(r.by_month_day) || !isEmpty(r.by_month))
            return std::nullopt;
        for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
                return std::nullopt;
            const int weekday = icalrecurrencetype_day_day_of_week(r.by_day[i]); // 1 Sunday
            rule.WeekdayMask |= 1u << (weekday - 1);
        }
        // Weeks that start on another day than Sunday group the days differently
        // once the interval is above one.
        if (rule.Interval > 1 && r.week_start != ICAL_SUNDAY_WEEKDAY && r.week_start != ICAL_NO_WEEKDAY
            && __builtin_popcount(rule.WeekdayMask) > 1)
            return std::nullopt;
        rule.Kind = RepeatKind::Weekly;
        return rule;
    }
    case ICAL_MONTHLY_RECURRENCE:
        if (!noDays || !isEmpty(r.by_month) || !onlyOrNone(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, day.day))
            return std::nullopt;
        if (day.day > 28 && !backward)
            return std::nullopt;
        rule.Kind = RepeatKind::Monthly;
        return rule;
    case ICAL_YEARLY_RECURRENCE:
        if (!noDays || !onlyOrNone(r.by_month, ICAL_BY_MONTH_SIZE, day.month)
            || !onlyOrNone(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, day.day))
            return std::nullopt;
        if (day.month == 2 && day.day == 29 && !backward)
            return std::nullopt;
        rule.Kind = RepeatKind::YearlySolar;
        return rule;
    default:
        return std::nullopt;
    }
}

} // namespace vostrel
