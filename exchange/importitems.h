#pragma once
// What an iCalendar file offers the calendar: plans ready to store, and the items
// left out with the reason why.

#include "calendar/repeatrule.h"
#include "storage/plans.h"

#include <QString>

#include <optional>
#include <vector>

namespace vostrel {

// Why an item of a file does not become a plan (or changes nothing).
enum class SkipReason {
    NoDate,          // no readable DTSTART (nor DUE for a task)
    OutOfRange,      // before 1900 or after 2100
    UnknownZone,     // TZID neither defined in the file nor known by name; detail: the TZID
    Cancelled,       // STATUS:CANCELLED
    Unchanged,       // the calendar already holds it as it is
    TooManyRepeats,  // more occurrences in the chosen days than kMaxOccurrences; detail: the limit
    NotInRange,      // a repeating item (or one of its occurrences) outside the chosen days
    NotAPlan,        // a journal entry, free/busy time or another component
    DuplicateInFile, // the same item twice in the file
    BadRule,         // a repeat rule that cannot be read
};

struct SkippedItem {
    QString title;        // SUMMARY as written (may be empty)
    DayNumber begin = -1; // local begin when known, else -1
    SkipReason reason = SkipReason::NoDate;
    QString detail; // fills %1 of the reason's text
};

// The repeat rule of an item that maps to one of the calendar's rules, and the
// days of its excluded occurrences (EXDATE).
struct IncomingRepeat {
    RepeatRule rule;
    std::vector<int> excludedDays;
};

// One plan read from a file: the record holds no ID yet; its begin is local time
// and its derived columns (year, month, day, cell) are filled. A repeating item
// whose rule the calendar has comes as one plan with that rule.
struct IncomingPlan {
    QString uid;
    PlanRecord plan;
    std::optional<IncomingRepeat> repeat;
};

struct IncomingItems {
    std::vector<IncomingPlan> plans;
    std::vector<SkippedItem> skipped;
};

// Local days first..last over which repeating items are expanded (times of day
// ignored).
struct OccurrenceRange {
    DayNumber firstDay = 0;
    DayNumber lastDay = 0;
};

// Plans of days outside these years are refused: the calendar's tables end there.
inline constexpr int kFirstPlanYear = 1900;
inline constexpr int kLastPlanYear = 2100;

// Fills TheYear, TheMonth, TheDay and TheCell from BeginDate.
void FillDerivedColumns(PlanRecord &plan);

} // namespace vostrel
