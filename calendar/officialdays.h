#pragma once
// Mainland China's official days off (休) and make-up working days (班), as the
// General Office of the State Council announces them each year. A built-in table
// (tools/gen_holidays) covers the years it was made with; a schedule text (the
// user's file, read by the program) can add later years or correct single days
// without a new build.

#include "calendar/daynumber.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vostrel {

enum class OfficialDayKind : uint8_t {
    None,    // an ordinary day, or a day of a year the schedule does not cover
    DayOff,  // 休: a day of a public holiday's break
    WorkDay, // 班: a weekend day worked to make up for a break
};

struct OfficialDay {
    OfficialDayKind kind = OfficialDayKind::None;
    std::string holiday; // the holiday the day belongs to (UTF-8, simplified script)
};

// The official schedule's word on `date` (its time of day is ignored).
OfficialDay OfficialDayOf(DayNumber date);

// The one-character mark of a caption: "休", "班", or the empty text.
std::string OfficialDayMark(OfficialDayKind kind);

// The hint naming the holiday: "春节假期（休）" for a day off, "春节调休上班（班）"
// for a make-up working day, the empty text for an ordinary day.
std::string OfficialDayHint(const OfficialDay &day);

// The years for which the active schedule holds days, ascending.
std::vector<int> OfficialScheduleYears();

// The years a schedule text may name: those of the lunar table, which bound the
// schedule's memory whatever the text holds.
inline constexpr int kFirstScheduleYear = 1900;
inline constexpr int kLastScheduleYear = 2100;

// True when `year` is one for which the official days are announced but the active
// schedule holds none: a year from the built-in table's first on (the earlier
// years had no such schedule to speak of) up to kLastScheduleYear. A caption of
// such a year lacks its marks because they are not known, not because there are
// none, and says so.
bool OfficialDaysUnknown(int year);

// The holiday of the national holiday law whose own day `date` is, in simplified
// script: 元旦 (1 January), 春节 (the first day of the lunar year), 清明节 (the day
// of the solar term 清明), 劳动节 (1 May), 端午节 (the fifth day of the ordinary
// fifth lunar month), 中秋节 (the fifteenth of the eighth), 国庆节 (1 October); the
// empty text for any other day. These are the days around which a schedule sets
// its breaks, whatever year it is.
std::string StatutoryHoliday(DayNumber date);

// The largest schedule file read; see LoadOfficialSchedule. A year's notice takes
// about twenty lines (under 1 KiB), so this holds every year the schedule can name
// many times over, and a file of that size loads in milliseconds.
inline constexpr std::size_t kMaxScheduleFileBytes = 1024 * 1024;
// The longest holiday name taken, in UTF-8 bytes (the longest announced so far,
// 中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日, has 73).
inline constexpr std::size_t kMaxHolidayNameBytes = 255;

struct ScheduleLoadResult {
    int lines = 0;                     // lines that set or cleared days
    std::vector<int> skippedLines;     // the numbers of the lines skipped, ascending
    std::vector<std::string> problems; // "line N: why" for the first lines skipped
};

// Makes the built-in table, amended by a schedule text, the active schedule. Each
// line of the text gives a day or a range of days and what they are:
//
//   # a comment; blank lines are skipped
//   2099-01-01 休 元旦
//   2099-10-01..2099-10-07 休 国庆节
//   2099-10-10 班 国庆节
//   2026-10-10 -              (an ordinary day after all)
//
// Fields are separated by spaces, tabs or ideographic spaces (U+3000). The mark is
// 休 (or "off"), 班 (or "work"), or "-" to take a built-in day back; the holiday's
// name follows the mark (none after "-"). A day of the text replaces the same day
// of the built-in table; the other days stay. A line that cannot be read is
// skipped and reported: a date outside kFirstScheduleYear..kLastScheduleYear, a
// range over more than 366 days, a name longer than kMaxHolidayNameBytes. The work
// is linear in the text's length (a line sets at most 366 days), and the schedule
// takes a fixed amount of memory beside one copy of each distinct name.
ScheduleLoadResult LoadOfficialSchedule(const std::string &text);

// The built-in table alone again.
void ResetOfficialSchedule();

} // namespace vostrel
