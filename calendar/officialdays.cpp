#include "calendar/officialdays.h"

#include "calendar/lunar.h"
#include "calendar/officialdaystable.h"
#include "calendar/solarterms.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace vostrel {

namespace {

// One cell a day: 0 for an ordinary day, else the kind in the low two bits and the
// index of the holiday's name above them.
using DayCell = uint32_t;

// 1 January 1900 and 1 January 2101 as day numbers (day 0 is 30 December 1899).
constexpr DayNumber kFirstCellDay = 2;
constexpr DayNumber kEndCellDay = 73416;
static_assert(kFirstScheduleYear == 1900 && kLastScheduleYear == 2100);
constexpr int kYears = kLastScheduleYear - kFirstScheduleYear + 1;

DayCell cellOf(OfficialDayKind kind, uint32_t name) { return (name << 2) | static_cast<uint32_t>(kind); }
OfficialDayKind kindOf(DayCell cell) { return static_cast<OfficialDayKind>(cell & 3u); }
uint32_t nameOf(DayCell cell) { return cell >> 2; }

// An active schedule: the cells of each year that has days (an empty year has
// none), and one copy of each distinct name. Never changed once made, so that
// lookups need no lock.
struct Schedule {
    std::array<std::vector<DayCell>, kYears> years; // by year - kFirstScheduleYear
    std::vector<std::string> names;
    std::array<bool, kYears> covered{};            // the year has a day that is not 0
};

// A schedule being made, from a copy of another (the built-in one) or from nothing.
class ScheduleBuilder {
public:
    ScheduleBuilder() = default;
    explicit ScheduleBuilder(const Schedule &base) : m_years(base.years), m_names(base.names)
    {
        for (uint32_t i = 0; i < m_names.size(); ++i)
            m_index.emplace(m_names[i], i);
    }

    // The cell of a day of `kind` named `holiday`, for fill().
    DayCell cell(OfficialDayKind kind, const std::string &holiday)
    {
        return kind == OfficialDayKind::None ? 0 : cellOf(kind, nameIndex(holiday));
    }

    // Days first..last (within the schedule's years) become `cell`; a year gets its
    // cells when it first gets a day.
    void fill(DayNumber first, DayNumber last, DayCell cell)
    {
        int year = DecodeDate(first).year;
        for (DayNumber day = first; day <= last; ++year) {
            const DayNumber yearStart = EncodeDate(year, 1, 1);
            const DayNumber yearEnd = EncodeDate(year + 1, 1, 1);
            const DayNumber end = std::min(last + 1, yearEnd);
            std::vector<DayCell> &cells = m_years[static_cast<size_t>(year - kFirstScheduleYear)];
            if (cells.empty() && cell != 0)
                cells.assign(static_cast<size_t>(yearEnd - yearStart), 0);
            if (!cells.empty())
                std::fill(cells.begin() + static_cast<std::ptrdiff_t>(day - yearStart),
                          cells.begin() + static_cast<std::ptrdiff_t>(end - yearStart), cell);
            day = end;
        }
    }

    std::shared_ptr<const Schedule> make()
    {
        auto schedule = std::make_shared<Schedule>();
        for (size_t y = 0; y < m_years.size(); ++y)
            schedule->covered[y] = std::any_of(m_years[y].begin(), m_years[y].end(),
                                               [](DayCell c) { return c != 0; });
        schedule->years = std::move(m_years);
        schedule->names = std::move(m_names);
        return schedule;
    }

private:
    uint32_t nameIndex(const std::string &holiday)
    {
        if (const auto it = m_index.find(holiday); it != m_index.end())
            return it->second;
        const auto index = static_cast<uint32_t>(m_names.size());
        m_index.emplace(holiday, index);
        m_names.push_back(holiday);
        return index;
    }

    std::array<std::vector<DayCell>, kYears> m_years;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, uint32_t> m_index;
};

// The first year of the built-in table: from it on a year without days is one
// whose schedule is not known.
int builtInFirstYear()
{
    const OfficialDayTable table = BuiltInOfficialDays();
    return table.count == 0 ? kLastScheduleYear + 1 : table.entries[0].ymd / 10000;
}

// The built-in table as a schedule, made once; every load starts from a copy.
const std::shared_ptr<const Schedule> &builtIn()
{
    static const std::shared_ptr<const Schedule> schedule = [] {
        ScheduleBuilder builder;
        const OfficialDayTable table = BuiltInOfficialDays();
        for (size_t i = 0; i < table.count; ++i) {
            const OfficialDayEntry &e = table.entries[i];
            const DayNumber day = EncodeDate(e.ymd / 10000, e.ymd / 100 % 100, e.ymd % 100);
            builder.fill(day, day, builder.cell(e.kind, e.holiday));
        }
        return builder.make();
    }();
    return schedule;
}

// The active schedule, swapped whole by a load; a reader keeps the one it took
// alive for as long as it reads it.
std::shared_ptr<const Schedule> g_active;

void install(std::shared_ptr<const Schedule> schedule) { std::atomic_store(&g_active, std::move(schedule)); }

// The built-in table becomes active on first use, unless a load came first.
std::shared_ptr<const Schedule> active()
{
    static std::once_flag first;
    std::call_once(first, [] {
        if (!std::atomic_load(&g_active))
            install(builtIn());
    });
    return std::atomic_load(&g_active);
}

// The byte length of the field separator at `i`: a space, a tab, a carriage return
// or an ideographic space (U+3000, E3 80 80 in UTF-8), which Chinese input methods
// type for a space; 0 for anything else.
size_t separatorAt(std::string_view s, size_t i)
{
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\r')
        return 1;
    if (c == '\xE3' && i + 2 < s.size() && s[i + 1] == '\x80' && s[i + 2] == '\x80')
        return 3;
    return 0;
}

std::string_view skipSeparators(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = separatorAt(s, i);
        if (n == 0)
            break;
        i += n;
    }
    return s.substr(i);
}

std::string_view trimSeparators(std::string_view s)
{
    s = skipSeparators(s);
    // Backwards: the last separator ends the text either as one byte or as E3 80 80.
    while (!s.empty()) {
        const size_t n = s.size();
        if (n >= 3 && separatorAt(s, n - 3) == 3)
            s.remove_suffix(3);
        else if (separatorAt(s, n - 1) == 1)
            s.remove_suffix(1);
        else
            break;
    }
    return s;
}

// The field at the start of `s` (up to the first separator), and `s` after it.
std::string_view takeField(std::string_view &s)
{
    s = skipSeparators(s);
    size_t i = 0;
    while (i < s.size() && separatorAt(s, i) == 0)
        ++i;
    const std::string_view field = s.substr(0, i);
    s.remove_prefix(i);
    return field;
}

bool digits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view s)
{
    int n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// "YYYY-MM-DD" to a day number; false when it is no valid date.
bool parseDate(std::string_view text, DayNumber &day)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!digits(y) || !digits(m) || !digits(d) || !IsValidDate(number(y), number(m), number(d)))
        return false;
    day = EncodeDate(number(y), number(m), number(d));
    return true;
}

bool parseMark(std::string_view mark, OfficialDayKind &kind)
{
    auto is = [mark](std::string_view word) {
        return mark.size() == word.size()
            && std::equal(mark.begin(), mark.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    if (mark == "休" || is("off"))
        kind = OfficialDayKind::DayOff;
    else if (mark == "班" || is("work"))
        kind = OfficialDayKind::WorkDay;
    else if (mark == "-")
        kind = OfficialDayKind::None;
    else
        return false;
    return true;
}

// Problems are written out for the first lines skipped; a file of nothing but bad
// lines is summed up after them instead of repeating itself.
constexpr size_t kProblemsWritten = 20;

} // namespace

OfficialDay OfficialDayOf(DayNumber date)
{
    // NaN and infinities fail both comparisons.
    if (!(date >= kFirstCellDay && date < kEndCellDay))
        return {};
    const DayNumber day = DateOf(date);
    const int year = DecodeDate(day).year;
    const std::shared_ptr<const Schedule> schedule = active();
    const std::vector<DayCell> &cells = schedule->years[static_cast<size_t>(year - kFirstScheduleYear)];
    if (cells.empty())
        return {};
    const DayCell cell = cells[static_cast<size_t>(day - EncodeDate(year, 1, 1))];
    if (cell == 0)
        return {};
    return {kindOf(cell), schedule->names[nameOf(cell)]};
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
    const std::shared_ptr<const Schedule> schedule = active();
    std::vector<int> years;
    for (size_t i = 0; i < schedule->covered.size(); ++i)
        if (schedule->covered[i])
            years.push_back(kFirstScheduleYear + static_cast<int>(i));
    return years;
}

bool OfficialDaysUnknown(int year)
{
    static const int first = builtInFirstYear();
    if (year < first || year > kLastScheduleYear)
        return false;
    return !active()->covered[static_cast<size_t>(year - kFirstScheduleYear)];
}

std::string StatutoryHoliday(DayNumber date)
{
    if (!(date >= kFirstCellDay && date < kEndCellDay))
        return {};
    const DayNumber day = DateOf(date);
    const CivilDate civil = DecodeDate(day);
    if (civil.month == 1 && civil.day == 1)
        return "元旦";
    if (civil.month == 5 && civil.day == 1)
        return "劳动节";
    if (civil.month == 10 && civil.day == 1)
        return "国庆节";
    // 清明 is the seventh of the 24 terms counted from 小寒 (term 0).
    if (civil.month == 4 && SolarTermOfDay(day) == 6)
        return "清明节";
    const LunarDate l = GregorianToLunar(day);
    if (l.IsLeap)
        return {};
    if (l.Month == 1 && l.Day == 1)
        return "春节";
    if (l.Month == 5 && l.Day == 5)
        return "端午节";
    if (l.Month == 8 && l.Day == 15)
        return "中秋节";
    return {};
}

ScheduleLoadResult LoadOfficialSchedule(const std::string &text)
{
    ScheduleLoadResult result;
    ScheduleBuilder builder(*builtIn());

    const std::string_view all(text);
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < all.size()) {
        const size_t newline = all.find('\n', pos);
        const size_t end = newline == std::string_view::npos ? all.size() : newline;
        std::string_view line = all.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trimSeparators(line);
        if (line.empty())
            continue;
        auto problem = [&](const char *why) {
            result.skippedLines.push_back(lineNumber);
            if (result.problems.size() < kProblemsWritten)
                result.problems.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };

        const std::string_view dates = takeField(line);
        const std::string_view mark = takeField(line);
        const std::string_view holiday = trimSeparators(line);

        DayNumber first = 0, last = 0;
        const size_t dots = dates.find("..");
        const bool datesOk = dots == std::string_view::npos
            ? parseDate(dates, first) && parseDate(dates, last)
            : parseDate(dates.substr(0, dots), first) && parseDate(dates.substr(dots + 2), last);
        if (!datesOk) {
            problem("no date (YYYY-MM-DD or YYYY-MM-DD..YYYY-MM-DD) at the start");
            continue;
        }
        if (first < kFirstCellDay || last >= kEndCellDay) {
            problem("the date must lie in the years 1900 to 2100");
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
        if (holiday.size() > kMaxHolidayNameBytes) {
            problem("the holiday's name is longer than 255 bytes");
            continue;
        }
        builder.fill(first, last, builder.cell(kind, std::string(holiday)));
        ++result.lines;
    }
    if (result.skippedLines.size() > result.problems.size())
        result.problems.push_back(std::to_string(result.skippedLines.size() - result.problems.size())
                                  + " more lines skipped");
    install(builder.make());
    return result;
}

void ResetOfficialSchedule() { install(builtIn()); }

} // namespace vostrel
