#pragma once
// The 24 solar terms: their moments by the classic mean-year formula, and the
// term that begins on a given day by the Sun's apparent longitude.

#include "calendar/daynumber.h"

#include <string>

namespace vostrel {

// Moment (local day number with time) of term `term` (0 = 小寒 .. 23 = 冬至) in
// Gregorian year `year`; terms 2(m-1) and 2(m-1)+1 fall in month m. Any year is
// accepted; a term outside 0..23 gives NaN. The moment is rounded to whole
// milliseconds.
DayNumber SolarTermMoment(int year, int term);

// The term (0..23) that begins on `date`, or -1: the term whose multiple of 15
// degrees the Sun's apparent longitude reaches on that day in China Standard Time
// (UTC+8), as printed calendars in China give it. The mean-year moments above put
// about one term in 26 a day off, so they do not name days. Only whole dates can
// match: a date with a time of day gives -1. Years 1900..2100 come from a
// generated table, others are computed (and cached).
int SolarTermOfDay(DayNumber date);

// Name (UTF-8) of the term that begins on `date` (see SolarTermOfDay), or the
// empty text.
std::string SolarTermName(DayNumber date);

} // namespace vostrel
