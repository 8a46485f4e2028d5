#pragma once
// Repeat rules of plans and the dates they give. A rule hangs on a plan: the plan's
// own begin is always the first occurrence, and every later occurrence keeps its
// time of day. Lunar rules read the lunar date of that begin.

#include "calendar/daynumber.h"

#include <vector>

namespace vostrel {

// The stored codes; do not renumber.
enum class RepeatKind : int {
    None = 0,
    Daily = 1,
    Weekly = 2,       // on the weekdays of the mask (the begin's weekday when empty)
    Monthly = 3,      // on the begin's day of the month; a shorter month: its last day
    YearlySolar = 4,  // on the begin's month and day; 29 February: 28 February
    YearlyLunar = 5,  // on the begin's lunar month and day, ordinary month; day 30: 29
    MonthlyLunar = 6, // on the begin's lunar day in every lunar month, leap months too
};

inline constexpr int kFirstRepeatKind = 0;
inline constexpr int kLastRepeatKind = 6;

struct RepeatRule {
    RepeatKind Kind = RepeatKind::None;
    int Interval = 1;         // every Interval days, weeks, months or years (1 and up)
    unsigned WeekdayMask = 0; // weekly: bit 0 Sunday .. bit 6 Saturday
    DayNumber Until = 0;      // 0: no end date; else the last day that may carry one
    int Count = 0;            // 0: no count; else the number of occurrences, the begin included
};

bool operator==(const RepeatRule &a, const RepeatRule &b);
bool operator!=(const RepeatRule &a, const RepeatRule &b);

// One occurrence: its begin (date and the plan's time of day) and its number,
// 0 being the plan's own begin.
struct Occurrence {
    DayNumber Begin = 0;
    int Index = 0;
};

// A rule whose fields make sense for its kind (interval 1..999, a weekly mask
// within seven bits, no negative count or end before the begin).
bool IsValidRule(const RepeatRule &rule, DayNumber begin);

// The occurrences of a plan beginning at `begin` under `rule` whose dates lie in
// firstDay..lastDay (times of day ignored, both included), ascending. The plan's
// own begin is included as Index 0 when it lies in the range. A rule of kind None
// gives only the begin. Lunar rules end with the lunar table (2100).
std::vector<Occurrence> Occurrences(const RepeatRule &rule, DayNumber begin, DayNumber firstDay,
                                    DayNumber lastDay);

// The first `count` occurrences after the plan's own begin that fall on or after
// `fromDay` (what the editor shows so that the user sees what a rule means).
std::vector<DayNumber> NextOccurrences(const RepeatRule &rule, DayNumber begin, DayNumber fromDay,
                                       int count);

// The day of the rule's last occurrence: the end date or the last counted one,
// the lunar table's end for a lunar rule without an end, or kOpenEndDay for a solar
// rule without an end. The begin's day for a rule of kind None.
inline constexpr int kOpenEndDay = 2958465; // 31 December 9999
int LastOccurrenceDay(const RepeatRule &rule, DayNumber begin);

} // namespace vostrel
