#include "calendar/officialdays.h"

#include "calendar/officialdaystable.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace vostrel {

namespace {

struct ScheduleDay {
    int32_t ymd;
    OfficialDayKind kind;
    std::string holiday;
};

// An active schedule: its days in date order and the years they cover. Never
// changed once made, so that lookups need no lock.
struct Schedule {
    std::vector<ScheduleDay> days;
    int firstYear = 0;
    std::vector<bool> covered; // by year - firstYear
};

int32_t ymdOf(const CivilDate &d) { return d.year * 10000 + d.month * 100 + d.day; }

std::shared_ptr<const Schedule> makeSchedule(const std::map<int32_t, ScheduleDay> &days)
{
    auto schedule = std::make_shared<Schedule>();
    schedule->days.reserve(days.size());
    for (const auto &entry : days)
        schedule->days.push_back(entry.second);
    if (!schedule->days.empty()) {
        schedule->firstYear = schedule->days.front().ymd / 10000;
        const int lastYear = schedule->days.back().ymd / 10000;
        schedule->covered.assign(static_cast<size_t>(lastYear - schedule->firstYear + 1), false);
        for (const ScheduleDay &d : schedule->days)
            schedule->covered[static_cast<size_t>(d.ymd / 10000 - schedule->firstYear)] = true;
    }
    return schedule;
}

std::map<int32_t, ScheduleDay> builtInDays()
{
    std::map<int32_t, ScheduleDay> days;
    const OfficialDayTable table = BuiltInOfficialDays();
    for (size_t i = 0; i < table.count; ++i) {
        const OfficialDayEntry &e = table.entries[i];
        days[e.ymd] = {e.ymd, e.kind, e.holiday};
    }
    return days;
}

// The active schedule, swapped whole by a load; a reader keeps the one it took
// alive for as long as it reads it.
std::shared_ptr<const Schedule> g_active;
// The span of years the active schedule covers, so that the many days outside it
// are answered without touching the schedule.
std::atomic<int> g_firstYear{0};
std::atomic<int> g_lastYear{-1};

void install(std::shared_ptr<const Schedule> schedule)
{
    const int first = schedule->firstYear;
    const int last = first + static_cast<int>(schedule->covered.size()) - 1;
    std::atomic_store(&g_active, std::move(schedule));
    g_firstYear.store(first);
    g_lastYear.store(last);
}

// The built-in table becomes active on first use, unless a load came first.
void ensureActive()
{
    static std::once_flag builtIn;
    std::call_once(builtIn, [] {
        if (!std::atomic_load(&g_active))
            install(makeSchedule(builtInDays()));
    });
}

std::shared_ptr<const Schedule> active()
{
    ensureActive();
    return std::atomic_load(&g_active);
}

std::string trim(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// "YYYY-MM-DD" to a day number; false when it is no valid date.
bool parseDate(const std::string &text, DayNumber &day)
{
    int y = 0, m = 0, d = 0;
    char dash1 = 0, dash2 = 0;
    std::istringstream in(text);
    if (text.size() != 10 || !(in >> y >> dash1 >> m >> dash2 >> d) || dash1 != '-' || dash2 != '-'
        || !IsValidDate(y, m, d))
        return false;
    day = EncodeDate(y, m, d);
    return true;
}

bool parseMark(std::string mark, OfficialDayKind &kind)
{
    std::transform(mark.begin(), mark.end(), mark.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (mark == "休" || mark == "off")
        kind = OfficialDayKind::DayOff;
    else if (mark == "班" || mark == "work")
        kind = OfficialDayKind::WorkDay;
    else if (mark == "-")
        kind = OfficialDayKind::None;
    else
        return false;
    return true;
}

} // namespace

OfficialDay OfficialDayOf(DayNumber date)
{
    // Day numbers of 1 January 1 to 31 December 9999, the dates that decode.
    if (!(date >= -693593.0 && date < 2958466.0))
        return {};
    const CivilDate civil = DecodeDate(DateOf(date));
    ensureActive();
    if (civil.year < g_firstYear.load() || civil.year > g_lastYear.load())
        return {};
    const std::shared_ptr<const Schedule> current = active();
    const Schedule &schedule = *current;
    const int index = civil.year - schedule.firstYear;
    if (index < 0 || index >= static_cast<int>(schedule.covered.size())
        || !schedule.covered[static_cast<size_t>(index)])
        return {};
    const int32_t ymd = ymdOf(civil);
    const auto it = std::lower_bound(schedule.days.begin(), schedule.days.end(), ymd,
                                     [](const ScheduleDay &d, int32_t key) { return d.ymd < key; });
    if (it == schedule.days.end() || it->ymd != ymd)
        return {};
    return {it->kind, it->holiday};
}

std::string OfficialDayMark(OfficialDayKind kind)
{
    switch (kind) {
    case OfficialDayKind::DayOff:
        return "休";
    case OfficialDayKind::WorkDay:
        return "班";
    case OfficialDayKind::None:
        break;
    }
    return {};
}

std::string OfficialDayHint(const OfficialDay &day)
{
    switch (day.kind) {
    case OfficialDayKind::DayOff:
        return day.holiday + "假期（休）";
    case OfficialDayKind::WorkDay:
        return day.holiday + "调休上班（班）";
    case OfficialDayKind::None:
        break;
    }
    return {};
}

std::vector<int> OfficialScheduleYears()
{
    const std::shared_ptr<const Schedule> current = active();
    const Schedule &schedule = *current;
    std::vector<int> years;
    for (size_t i = 0; i < schedule.covered.size(); ++i)
        if (schedule.covered[i])
            years.push_back(schedule.firstYear + static_cast<int>(i));
    return years;
}

ScheduleLoadResult LoadOfficialSchedule(const std::string &text)
{
    ScheduleLoadResult result;
    std::map<int32_t, ScheduleDay> days = builtInDays();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        line = trim(line);
        if (line.empty())
            continue;
        auto problem = [&](const std::string &why) {
            result.problems.push_back("line " + std::to_string(number) + ": " + why);
        };

        std::istringstream fields(line);
        std::string dates, mark;
        fields >> dates >> mark;
        std::string holiday;
        std::getline(fields, holiday);
        holiday = trim(holiday);

        DayNumber first = 0, last = 0;
        const auto dots = dates.find("..");
        const bool datesOk = dots == std::string::npos
            ? parseDate(dates, first) && parseDate(dates, last)
            : parseDate(dates.substr(0, dots), first) && parseDate(dates.substr(dots + 2), last);
        if (!datesOk) {
            problem("no date (YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD) at the start");
            continue;
        }
        if (last < first || last - first > 365) {
            problem("the range must run forward and span at most 366 days");
            continue;
        }
        OfficialDayKind kind = OfficialDayKind::None;
        if (!parseMark(mark, kind)) {
            problem("the mark after the date must be 休, 班, off, work or -");
            continue;
        }
        if (kind != OfficialDayKind::None && holiday.empty()) {
            problem("the holiday's name is missing after the mark");
            continue;
        }
        for (DayNumber d = first; d <= last; ++d) {
            const int32_t ymd = ymdOf(DecodeDate(d));
            if (kind == OfficialDayKind::None)
                days.erase(ymd);
            else
                days[ymd] = {ymd, kind, holiday};
        }
        ++result.lines;
    }
    install(makeSchedule(days));
    return result;
}

ScheduleLoadResult LoadOfficialScheduleFile(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        ScheduleLoadResult result;
        // Absent is the usual case; present but unreadable deserves a word.
        if (errno != ENOENT)
            result.problems.push_back(path + ": " + std::strerror(errno));
        ResetOfficialSchedule();
        return result;
    }
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        ScheduleLoadResult result;
        result.problems.push_back(path + ": " + std::strerror(error));
        ResetOfficialSchedule();
        return result;
    }
    return LoadOfficialSchedule(text);
}

void ResetOfficialSchedule() { install(makeSchedule(builtInDays())); }

} // namespace vostrel
