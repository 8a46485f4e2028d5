#pragma once
// Japan's public holidays by rule, from the Act on National Holidays (国民の祝日に
// 関する法律, in force from 20 July 1948) and its amendments, with the one-off days
// of special acts: national holidays (祝日), substitute holidays (振替休日, from
// 12 April 1973) and citizens' holidays (国民の休日, from 27 December 1985).

#include "calendar/daynumber.h"

#include <string>

namespace vostrel {

// The name (UTF-8, Japanese) of the public holiday on `date`, or the empty text.
// Days before 20 July 1948 have none. The time of day is ignored.
std::string JapaneseHoliday(DayNumber date);

// The one-character mark of a caption for a holiday named `name`: "休" for the days
// off that follow from the others (振替休日, 国民の休日), "祝" for every other
// holiday, the empty text for the empty name. Holiday names run to seven
// characters, too long for a day cell; the cell's hint gives them.
std::string JapaneseHolidayMark(const std::string &name);

// The day of March (春分の日) and of September (秋分の日) of the equinox by the
// standard approximation used for Japan's calendar, valid 1900..2150; 0 outside.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

} // namespace vostrel
