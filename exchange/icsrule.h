#pragma once
// Repeat rules of plans as iCalendar RRULE values and back. Solar rules are plain
// RFC 5545 rules (RSCALE=GREGORIAN with SKIP=BACKWARD where a month may lack the
// day); lunar rules use RSCALE=CHINESE (RFC 7529), which libical reads when built
// with ICU. Used inside exchange/ only.

#include "calendar/repeatrule.h"

#include <libical/ical.h>

#include <QByteArray>

#include <optional>

namespace vostrel {

// The RRULE value (without "RRULE:") of a rule on a plan beginning at the local
// `begin`; an end date becomes UNTIL at the end of that local day in UTC.
QByteArray RuleToRrule(const RepeatRule &rule, DayNumber begin);

// The plan rule an RRULE means for an item beginning at the local `begin`, or
// nothing when the calendar has no rule that gives the same dates (the item is then
// expanded into single plans as before). `untilLocal` is the local moment of
// UNTIL, 0 without one.
std::optional<RepeatRule> RuleFromRrule(const icalrecurrencetype &rrule, DayNumber begin, DayNumber untilLocal);

} // namespace vostrel
