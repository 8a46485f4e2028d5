#include "exchange/recurrence.h"

#include "exchange/icsrule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace vostrel {

namespace {

// Steps of a rule's iterator before the item counts as repeating too often: rules
// with a count cannot skip ahead to the chosen days, so they walk from their start.
constexpr long kMaxIterations = 200000;
// More than any zone's distance from UTC, in days.
constexpr DayNumber kZoneMargin = 2;

std::int64_t SecondsKey(DayNumber local) { return std::llround(local * 86400.0); }

int DateKey(const icaltimetype &t) { return t.year * 10000 + t.month * 100 + t.day; }

struct Exclusions {
    std::set<std::int64_t> instants; // local seconds
    std::set<int> dates;             // whole days as written

    void add(const ZonedTime &t, const QByteArray &localZone)
    {
        if (t.time.is_date)
            dates.insert(DateKey(t.time));
        else
            instants.insert(SecondsKey(ToLocalDayNumber(t, localZone)));
    }

    bool excludes(const icaltimetype &wall, DayNumber local) const
    {
        return dates.count(DateKey(wall)) > 0 || instants.count(SecondsKey(local)) > 0;
    }
};

// A date-time property's value with the zone its TZID names (the start's zone when
// the TZID is unknown, the way the item's own times are read).
ZonedTime PropertyTime(icalproperty *p, const icaltimetype &value, icalcomponent *calendar,
                       icaltimezone *fallback)
{
    ZonedTime z{value, nullptr};
    if (icaltime_is_utc(value)) {
        z.zone = icaltimezone_get_utc_timezone();
        return z;
    }
    if (icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
        z.zone = ResolveZone(calendar, icalparameter_get_tzid(tzid));
        if (!z.zone)
            z.zone = fallback;
    }
    return z;
}

// Window of local day numbers [from, to) that the range covers.
struct Window {
    DayNumber from;
    DayNumber to;
    bool contains(DayNumber local) const { return local >= from && local < to; }
};

} // namespace

bool IsRepeating(icalcomponent *item)
{
    return icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY) != nullptr
        || icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY) != nullptr;
}

std::optional<IncomingRepeat> RepeatAsRule(icalcomponent *item, icalcomponent *calendar, const ZonedTime &start,
                                           const QByteArray &localZone)
{
    icalproperty *rrule = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY);
    if (!rrule || icalcomponent_get_next_property(item, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY))
        return std::nullopt;
    // A rule runs in its start's zone; the calendar's rules keep a local time of day.
    const bool local = start.zone == nullptr
        || PlainZoneName(icaltimezone_get_location(start.zone)) == localZone
        || PlainZoneName(icaltimezone_get_tzid(start.zone)) == localZone;
    if (!local)
        return std::nullopt;
    const DayNumber begin = ToLocalDayNumber(start, localZone);
    const icalrecurrencetype r = icalproperty_get_rrule(rrule);
    DayNumber until = 0;
    if (!icaltime_is_null_time(r.until)) {
        ZonedTime u{r.until, icaltime_is_utc(r.until) ? icaltimezone_get_utc_timezone() : start.zone};
        if (r.until.is_date)
            u.zone = nullptr;
        until = ToLocalDayNumber(u, localZone);
        if (until < begin)
            return std::nullopt;
    }
    const std::optional<RepeatRule> rule = RuleFromRrule(r, begin, until);
    if (!rule)
        return std::nullopt;
    IncomingRepeat out;
    out.rule = *rule;
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_EXDATE_PROPERTY)) {
        const ZonedTime ex = PropertyTime(p, icalproperty_get_exdate(p), calendar, start.zone);
        out.excludedDays.push_back(static_cast<int>(std::floor(ToLocalDayNumber(ex, localZone))));
    }
    return out;
}

Expansion ExpandOccurrences(icalcomponent *item, icalcomponent *calendar, const ZonedTime &start,
                            const OccurrenceRange &range, const std::vector<ZonedTime> &replaced,
                            const QByteArray &localZone)
{
    Expansion result;
    const Window window{DateOf(range.firstDay), DateOf(range.lastDay) + 1};

    Exclusions excluded;
    for (const ZonedTime &t : replaced)
        excluded.add(t, localZone);
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype value = icalproperty_get_exdate(p);
        if (!icaltime_is_null_time(value))
            excluded.add(PropertyTime(p, value, calendar, start.zone), localZone);
    }

    std::set<std::int64_t> seen;
    auto take = [&](const ZonedTime &occurrence) {
        const DayNumber local = ToLocalDayNumber(occurrence, localZone);
        if (!window.contains(local) || excluded.excludes(occurrence.time, local))
            return;
        if (seen.insert(SecondsKey(local)).second)
            result.begins.push_back(local);
    };

    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.freq == ICAL_NO_RECURRENCE) {
            result.status = ExpansionStatus::BadRule;
            return result;
        }
        icaltimetype first = start.time;
        first.zone = start.zone;
        icalrecur_iterator *it = icalrecur_iterator_new(rule, first);
        if (!it) {
            result.status = ExpansionStatus::BadRule;
            return result;
        }
        // Without a count the walk may begin just before the chosen days (two days
        // before covers any zone's offset).
        if (rule.count == 0) {
            const icaltimetype jump = ConvertZone(
                {LocalToUtc(window.from - kZoneMargin), icaltimezone_get_utc_timezone()}, start.zone);
            icaltimetype from = start.zone ? jump : FromLocalDayNumber(window.from - kZoneMargin);
            from.is_date = first.is_date;
            from.zone = start.zone;
            if (icaltime_compare(from, first) > 0)
                icalrecur_iterator_set_start(it, from);
        }
        long steps = 0;
        for (;;) {
            const icaltimetype next = icalrecur_iterator_next(it);
            if (icaltime_is_null_time(next))
                break;
            if (++steps > kMaxIterations) {
                result.status = ExpansionStatus::TooMany;
                break;
            }
            // The wall-clock time is within a day of the local one in any zone: only
            // occurrences near the chosen days are worth converting.
            const DayNumber wall = EncodeDateTime({next.year, next.month, next.day}, {next.hour, next.minute, next.second, 0});
            if (wall < window.from - kZoneMargin)
                continue;
            if (wall >= window.to + kZoneMargin)
                break;
            const ZonedTime occurrence{next, start.zone};
            if (!next.is_date && ToLocalDayNumber(occurrence, localZone) >= window.to)
                break;
            if (next.is_date && EncodeDate(next.year, next.month, next.day) >= window.to)
                break;
            take(occurrence);
            if (result.begins.size() > size_t(kMaxOccurrences)) {
                result.status = ExpansionStatus::TooMany;
                break;
            }
        }
        icalrecur_iterator_free(it);
        if (result.status != ExpansionStatus::Ok)
            return result;
    }

    // The start itself is always an occurrence, whether the rule yields it or not.
    take(start);

    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        const icaltimetype value = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (icaltime_is_null_time(value) || !IsPlanYear(value.year))
            continue;
        take(PropertyTime(p, value, calendar, start.zone));
        if (result.begins.size() > size_t(kMaxOccurrences)) {
            result.status = ExpansionStatus::TooMany;
            return result;
        }
    }

    std::sort(result.begins.begin(), result.begins.end());
    return result;
}

} // namespace vostrel
