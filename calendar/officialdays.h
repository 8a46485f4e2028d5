#pragma once
// Mainland China's official days off (休) and make-up working days (班), as the
// General Office of the State Council announces them each year. A built-in table
// (tools/gen_holidays) covers the years it was made with; a schedule file can add
// later years or correct single days without a new build.

#include "calendar/daynumber.h"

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

struct ScheduleLoadResult {
    int lines = 0;                     // lines that set or cleared days
    std::vector<std::string> problems; // "line N: why" for every line skipped
};

// Makes the built-in table, amended by a schedule text, the active schedule. Each
// line of the text gives a day or a range of days and what they are:
//
//   # a comment; blank lines are skipped
//   2027-01-01 休 元旦
//   2027-02-06..2027-02-13 休 春节
//   2027-02-14 班 春节
//   2026-10-10 -              (an ordinary day after all)
//
// The mark is 休 (or "off"), 班 (or "work"), or "-" to take a built-in day back;
// the holiday's name follows the mark (none after "-"). A day of the text replaces
// the same day of the built-in table; the other days stay. A line that cannot be
// read is skipped and reported. A range spans at most 366 days.
ScheduleLoadResult LoadOfficialSchedule(const std::string &text);

// The same from a file (UTF-8, an optional byte-order mark). A file that does not
// exist leaves the built-in table active and is no problem; one that exists but
// cannot be read is reported as a problem.
ScheduleLoadResult LoadOfficialScheduleFile(const std::string &path);

// The built-in table alone again.
void ResetOfficialSchedule();

} // namespace vostrel
