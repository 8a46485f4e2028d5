// The schedule file is the user's own text: any bytes must load without harm, every
// line is either taken or reported, and lookups afterwards stay sound.
#include "calendar/officialdays.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const vostrel::ScheduleLoadResult result = vostrel::LoadOfficialSchedule(text);
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    if (static_cast<size_t>(result.lines) + result.skippedLines.size() > lines
        || result.problems.size() > result.skippedLines.size())
        std::abort();
    // Whatever the text says, the schedule holds only the years it may hold.
    for (int year : vostrel::OfficialScheduleYears())
        if (year < vostrel::kFirstScheduleYear || year > vostrel::kLastScheduleYear)
            std::abort();
    for (vostrel::DayNumber day : {45000.0, 46022.0, -693593.0, 2958465.0}) {
        const vostrel::OfficialDay d = vostrel::OfficialDayOf(day);
        if ((d.kind == vostrel::OfficialDayKind::None) != vostrel::OfficialDayMark(d.kind).empty())
            std::abort();
    }
    return 0;
}
