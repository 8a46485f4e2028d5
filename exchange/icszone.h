#pragma once
// Time zones between iCalendar files and the calendar, whose plans begin at a local
// wall-clock time: reading a moment in any zone (TZID with its VTIMEZONE, UTC,
// floating, a whole day) as a local day number, and the local zone for writing.
// Used inside exchange/ only: it speaks libical's types.

#include "calendar/daynumber.h"

#include <libical/ical.h>

#include <QByteArray>

#include <optional>

namespace vostrel {

// The zone of this computer as the program's plans are kept in, by its Olson name
// ("Europe/Berlin"); "UTC" when the system names none. Tests may change it through
// the TZ environment variable.
QByteArray LocalZoneName();

// The name an iCalendar TZID stands for, without libical's own prefix
// ("/freeassociation.sourceforge.net/Europe/Berlin" gives "Europe/Berlin").
QByteArray PlainZoneName(const char *tzid);

// A zone named by a TZID: the VTIMEZONE of that name in the calendar, else a zone of
// the system's database by that name. nullptr when neither exists.
icaltimezone *ResolveZone(icalcomponent *calendar, const char *tzid);

// A moment of a file in its zone: `zone` nullptr for floating (and whole-day) times;
// UTC values carry the UTC zone.
struct ZonedTime {
    icaltimetype time = icaltime_null_time();
    icaltimezone *zone = nullptr;
};

// The local day number of a moment: whole days at 00:00 of their day, floating times
// as written, times of the local zone (named localZone) as written, all others
// through UTC.
DayNumber ToLocalDayNumber(const ZonedTime &t, const QByteArray &localZone);

// The wall-clock time of a local day number in the local zone (not UTC).
icaltimetype FromLocalDayNumber(DayNumber value);

// The local moment as UTC, for zones libical does not know.
icaltimetype LocalToUtc(DayNumber value);

// Converts a moment into another zone's wall-clock time (nullptr: floating, kept).
icaltimetype ConvertZone(const ZonedTime &t, icaltimezone *to);

// Whether a year lies in the range plans may have.
bool IsPlanYear(int year);

} // namespace vostrel
