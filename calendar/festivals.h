#pragma once
// Festival texts of Gregorian and lunar dates (UTF-8). A found text starts with a
// mark, '*' for a public holiday and a space otherwise, then the names.

#include "calendar/daynumber.h"
#include "calendar/lunar.h"

#include <string>

namespace vostrel {

// Festivals of the date's month and day (the year and time of day play no part),
// e.g. " 情人节" for 14 February; the empty text when there is none.
std::string SolarFestival(DayNumber date);

// Festival of a lunar month and day, e.g. "*春节" for month 1 day 1. Festivals
// belong to the ordinary months only: a day of a leap month has none, except that
// the last day of the lunar year gives "*除夕" also when it ends a leap twelfth
// month. The empty text when there is none, also for the all-zero date.
std::string LunarFestival(const LunarDate &date);

} // namespace vostrel
