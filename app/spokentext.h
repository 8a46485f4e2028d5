#pragma once
// What assistive technology reads for a day cell, a plan entry and the tray icon, in
// the interface language. Pure functions of their arguments.

#include "calendar/daynumber.h"

#include <QString>

namespace vostrel {

struct PlanRecord;

// The day as a sentence: weekday and date, "today" for today, the lunar date (and in
// the Chinese languages the solar term and festivals; in Japanese the holiday), the
// number of plans. "Sunday, 13 December, today, lunar month 11, day 5, 3 plans".
QString DaySpokenText(int textBase, DayNumber day, bool isToday, int plans);

// A plan entry: its text, its begin time, its status and its priority.
QString EntrySpokenText(int textBase, const PlanRecord &record);

// The tray icon's tooltip: the program's title and today's date, and in the Chinese
// languages today's lunar date.
QString TrayToolTip(int textBase, DayNumber today);

} // namespace vostrel
