#pragma once
// The texts the month view builds from dates and plans. Everything here is a pure
// function of its arguments.

#include "calendar/daynumber.h"
#include "forms/formtext.h"

#include <QString>

#include <functional>
#include <string>

namespace vostrel {

struct PlanRecord;

// " " + text 46 + " " (the word for today between blanks) for today's cell, else
// the empty text.
QString TodayMark(int textBase, bool isToday);

// The lunar text of a day in simplified script: a blank, the lunar day name, then
// the solar term, the Gregorian festival and the lunar festival where they apply.
std::string CellHint(DayNumber day);

// The official-day mark of a Chinese caption: a blank and 休 (a day off) or 班 (a
// make-up working day), or the empty text.
std::string OfficialDayCaptionMark(DayNumber day);
// The line a Chinese cell's hint adds for such a day: a line break and the hint
// naming the holiday (春节假期（休）), or the empty text.
std::string OfficialDayHintLine(DayNumber day);

// Today's lunar year and month for the bottom panel, in simplified script:
// "农历 " + cyclical year name + ("闰" in a leap month) + month number + "月".
std::string LunarMonthText(DayNumber today);

// The text of a plan entry: title, "(", the begin time in the user's long time
// format, ")", then the priority word (none for priority 0, text 61 for values
// outside 1..3).
QString EntryText(const PlanRecord &record, int textBase);

// Title and message of the start-up notice about today.
struct TodayNoticeText {
    QString title;
    QString message;
};
TodayNoticeText TodayNotice(DayNumber today, int textBase);

// A text holding simplified-script calendar words as the active language shows
// it: in traditional characters (through the Big5 conversion) for Traditional
// Chinese, unchanged otherwise.
QString CalendarText(const QString &text, int textBase);

} // namespace vostrel
