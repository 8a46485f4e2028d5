#pragma once
// Repeating items of iCalendar files (RRULE, RDATE, EXDATE, and occurrences replaced
// by components of their own through RECURRENCE-ID), expanded into single begins
// over a range of days. This is the one place that reads repeat rules: when the
// calendar gets repeating plans of its own, this is what turns into them.
// Used inside exchange/ only.

#include "exchange/icszone.h"
#include "exchange/importitems.h"

#include <optional>
#include <vector>

namespace vostrel {

// More occurrences than this in the chosen days and the item is left out: a rule
// repeating every minute would otherwise flood the calendar.
inline constexpr int kMaxOccurrences = 1000;

enum class ExpansionStatus { Ok, TooMany, BadRule };

struct Expansion {
    ExpansionStatus status = ExpansionStatus::Ok;
    std::vector<DayNumber> begins; // local, ascending, each once
};

// Whether an item repeats (has an RRULE or an RDATE).
bool IsRepeating(icalcomponent *item);

// The calendar's own rule for a repeating item, when it has one that gives the
// same dates: one RRULE and no RDATE, a start in the local zone (or floating, or a
// whole day), a rule RuleFromRrule maps. Its EXDATE days come as excluded days.
std::optional<IncomingRepeat> RepeatAsRule(icalcomponent *item, icalcomponent *calendar, const ZonedTime &start,
                                           const QByteArray &localZone);

// The local begins of a repeating item that fall on the days of the range, without
// its excluded dates and the `replaced` occurrences (RECURRENCE-ID values of other
// components of the same UID). `start` is the item's DTSTART in its zone.
Expansion ExpandOccurrences(icalcomponent *item, icalcomponent *calendar, const ZonedTime &start,
                            const OccurrenceRange &range, const std::vector<ZonedTime> &replaced,
                            const QByteArray &localZone);

} // namespace vostrel
