#pragma once
// The built-in schedule of official days off and make-up working days, generated
// by tools/gen_holidays into calendar/officialdaystable.cpp.

#include "calendar/officialdays.h"

#include <cstddef>
#include <cstdint>

namespace vostrel {

struct OfficialDayEntry {
    int32_t ymd; // year * 10000 + month * 100 + day
    OfficialDayKind kind;
    const char *holiday; // UTF-8, simplified script
};

struct OfficialDayTable {
    const OfficialDayEntry *entries;
    size_t count;
};

// In date order.
OfficialDayTable BuiltInOfficialDays();

} // namespace vostrel
