#pragma once
// The 24 solar terms from a mean-year formula: the moment of each term in a
// Gregorian year, and the term that falls on a given day.

#include "calendar/daynumber.h"

#include <string>

namespace vostrel {

// Moment (local day number with time) of term `term` (0 = 小寒 .. 23 = 冬至) in
// Gregorian year `year`; terms 2(m-1) and 2(m-1)+1 fall in month m. Any year is
// accepted; a term outside 0..23 gives NaN. The moment is rounded to whole
// milliseconds.
DayNumber SolarTermMoment(int year, int term);

// Name (UTF-8) of the term that falls on `date`, or the empty text. Only whole
// dates can match: a date with a time of day gives the empty text.
std::string SolarTermName(DayNumber date);

} // namespace vostrel
