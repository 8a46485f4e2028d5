#include "calendar/lunar.h"
#include "calendar/repeatrule.h"
#include "tests/calendar/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

DayNumber D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

std::string Text(DayNumber day)
{
    const CivilDate c = DecodeDate(day);
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

std::vector<std::string> Texts(const std::vector<Occurrence> &list)
{
    std::vector<std::string> out;
    for (const Occurrence &o : list)
        out.push_back(Text(o.Begin));
    return out;
}

std::vector<std::string> Texts(const std::vector<DayNumber> &list)
{
    std::vector<std::string> out;
    for (DayNumber d : list)
        out.push_back(Text(d));
    return out;
}

RepeatRule Rule(RepeatKind kind, int interval = 1, unsigned mask = 0, DayNumber until = 0,
                int count = 0)
{
    return RepeatRule{kind, interval, mask, until, count};
}

// The rules written out from their definitions, one day at a time from the begin,
// with the lunar calendar read through GregorianToLunar only: an oracle that
// shares no arithmetic with the expansion.
std::vector<Occurrence> Oracle(const RepeatRule &rule, DayNumber begin, DayNumber firstDay,
                               DayNumber lastDay)
{
    std::vector<Occurrence> out;
    const int b = static_cast<int>(begin);
    const double time = begin - b;
    const CivilDate bc = DecodeDate(b);
    const LunarDate bl = GregorianToLunar(b);
    int index = 0;
    int lunarMonthsSince = 0;
    for (int d = b; d <= static_cast<int>(lastDay); ++d) {
        if (rule.Until > 0 && d > rule.Until)
            break;
        const CivilDate c = DecodeDate(d);
        const LunarDate l = GregorianToLunar(d);
        if (d > b && l.Day == 1)
            ++lunarMonthsSince;
        bool hit = d == b;
        if (!hit) {
            switch (rule.Kind) {
            case RepeatKind::None:
                break;
            case RepeatKind::Daily:
                hit = (d - b) % rule.Interval == 0;
                break;
            case RepeatKind::Weekly: {
                const unsigned mask = rule.WeekdayMask ? rule.WeekdayMask : 1u << (DayOfWeek(b) - 1);
                const int weeks = ((d - (DayOfWeek(d) - 1)) - (b - (DayOfWeek(b) - 1))) / 7;
                hit = (mask & (1u << (DayOfWeek(d) - 1))) && weeks % rule.Interval == 0;
                break;
            }
            case RepeatKind::Monthly: {
                const int months = (c.year - bc.year) * 12 + c.month - bc.month;
                hit = months % rule.Interval == 0
                    && c.day == std::min(bc.day, DaysInMonth(c.year, c.month));
                break;
            }
            case RepeatKind::YearlySolar:
                hit = (c.year - bc.year) % rule.Interval == 0 && c.month == bc.month
                    && c.day == std::min(bc.day, DaysInMonth(c.year, c.month));
                break;
            case RepeatKind::YearlyLunar:
                hit = l.Year > bl.Year && (l.Year - bl.Year) % rule.Interval == 0 && !l.IsLeap
                    && l.Month == bl.Month
                    && l.Day == std::min(bl.Day, LunarMonthDays(l.Year, l.Month));
                break;
            case RepeatKind::MonthlyLunar: {
                const int length = l.IsLeap ? LeapMonthDays(l.Year) : LunarMonthDays(l.Year, l.Month);
                hit = lunarMonthsSince > 0 && lunarMonthsSince % rule.Interval == 0
                    && l.Day == std::min(bl.Day, length);
                break;
            }
            }
        }
        if (!hit)
            continue;
        if (rule.Count > 0 && index >= rule.Count)
            break;
        if (d >= firstDay)
            out.push_back({d + time, index});
        ++index;
    }
    return out;
}

struct Row {
    const char *name;
    RepeatRule rule;
    DayNumber begin;
    DayNumber firstDay, lastDay;
    // From the source named in the row's comment; empty for rows that only the
    // oracle checks (dates no published table gives).
    std::vector<std::string> expected;
};

void PrintTo(const Row &r, std::ostream *os)
{
    *os << r.name;
}

class RepeatRuleCase : public testing::TestWithParam<Row> {};

TEST_P(RepeatRuleCase, GivesTheDatesOfTheRule)
{
    const Row &r = GetParam();
    const auto got = Occurrences(r.rule, r.begin, r.firstDay, r.lastDay);
    if (!r.expected.empty())
        EXPECT_EQ(Texts(got), r.expected);
    else
        EXPECT_GE(got.size(), 2u);
    const auto oracle = Oracle(r.rule, r.begin, r.firstDay, r.lastDay);
    ASSERT_EQ(got.size(), oracle.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].Begin, oracle[i].Begin) << i;
        EXPECT_EQ(got[i].Index, oracle[i].Index) << i;
    }
}

const DayNumber kNine = 9.0 / 24; // 09:00

using K = RepeatKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tricky, RepeatRuleCase, testing::Values(
    Row{"none", Rule(K::None), D(2024, 3, 5), D(2024, 1, 1), D(2030, 1, 1), {"2024-3-5"}},
    Row{"daily_every_second_count_4", Rule(K::Daily, 2, 0, 0, 4), D(2024, 2, 27) + kNine,
        D(2024, 2, 1), D(2024, 3, 31), {"2024-2-27", "2024-2-29", "2024-3-2", "2024-3-4"}},
    Row{"daily_range_late_in_series", Rule(K::Daily, 3), D(2000, 1, 1), D(2000, 1, 30), D(2000, 2, 5),
        {"2000-1-31", "2000-2-3"}},
    // Monday, Wednesday, Friday, begun on a Tuesday (2024-10-01): the begin counts.
    Row{"weekly_mwf_from_tuesday_count_5", Rule(K::Weekly, 1, 0b0101010, 0, 5), D(2024, 10, 1),
        D(2024, 9, 1), D(2024, 12, 1), {"2024-10-1", "2024-10-2", "2024-10-4", "2024-10-7", "2024-10-9"}},
    Row{"weekly_every_other_sunday_saturday", Rule(K::Weekly, 2, 0b1000001), D(2024, 12, 29),
        D(2025, 1, 1), D(2025, 1, 31), {"2025-1-4", "2025-1-12", "2025-1-18", "2025-1-26"}},
    Row{"weekly_empty_mask_is_begin_weekday", Rule(K::Weekly), D(2024, 2, 29), D(2024, 3, 1),
        D(2024, 3, 20), {"2024-3-7", "2024-3-14"}},
    // Month ends: the 31st falls on each month's last day.
    Row{"monthly_31st", Rule(K::Monthly), D(2024, 1, 31), D(2024, 1, 1), D(2024, 5, 31),
        {"2024-1-31", "2024-2-29", "2024-3-31", "2024-4-30", "2024-5-31"}},
    Row{"monthly_30th_every_3_until", Rule(K::Monthly, 3, 0, D(2025, 5, 30)), D(2024, 11, 30),
        D(2024, 1, 1), D(2026, 1, 1), {"2024-11-30", "2025-2-28", "2025-5-30"}},
    Row{"yearly_29_february", Rule(K::YearlySolar), D(2024, 2, 29), D(2024, 1, 1), D(2028, 12, 31),
        {"2024-2-29", "2025-2-28", "2026-2-28", "2027-2-28", "2028-2-29"}},
    Row{"yearly_1900_not_leap", Rule(K::YearlySolar, 4), D(1896, 2, 29), D(1899, 12, 30), D(1905, 1, 1),
        {"1900-2-28", "1904-2-29"}},
    // Lunar new year: 2024-02-10 (library edge rows); 2025-01-29, 2026-02-17,
    // 2027-02-06 are the published Chinese new years.
    Row{"lunar_new_year", Rule(K::YearlyLunar), D(2024, 2, 10) + kNine, D(2025, 1, 1), D(2027, 12, 31),
        {"2025-1-29", "2026-2-17", "2027-2-6"}},
    // Mid-autumn, lunar 8-15: 2024-09-17 (library rows); 2025-10-06, 2026-09-25 published.
    Row{"lunar_mid_autumn", Rule(K::YearlyLunar), D(2024, 9, 17), D(2024, 9, 1), D(2026, 12, 31),
        {"2024-9-17", "2025-10-6", "2026-9-25"}},
    // Lunar 2023-12-30 (2024-02-09): 2024's twelfth month has 29 days, so the eve of
    // the new year 2025-01-29 carries it; 2026's eve is 2026-02-16.
    Row{"lunar_day_30_in_29_day_month", Rule(K::YearlyLunar), D(2024, 2, 9), D(2024, 3, 1), D(2026, 3, 1),
        {"2025-1-28", "2026-2-16"}},
    // Leap fourth month 2020: its first day 2020-05-23 (library rows) recurs in the
    // ordinary fourth month of later years: 2021-05-12, 2022-05-01 published.
    Row{"lunar_leap_4_2020", Rule(K::YearlyLunar), D(2020, 5, 23), D(2020, 1, 1), D(2022, 12, 31),
        {"2020-5-23", "2021-5-12", "2022-5-1"}},
    // Leap second month 2023 (2023-03-22 .. 2023-04-19): lunar 2-1 of 2024 is 2024-03-10.
    Row{"lunar_leap_2_2023_count_3", Rule(K::YearlyLunar, 1, 0, 0, 3), D(2023, 3, 22), D(2023, 1, 1),
        D(2030, 12, 31), {"2023-3-22", "2024-3-10", "2025-2-28"}},
    // Monthly lunar first days pass through the leap second month of 2023.
    Row{"lunar_monthly_through_leap", Rule(K::MonthlyLunar), D(2023, 2, 20), D(2023, 2, 1), D(2023, 5, 31),
        {"2023-2-20", "2023-3-22", "2023-4-20", "2023-5-19"}},
    Row{"lunar_monthly_30th", Rule(K::MonthlyLunar, 2), D(2024, 2, 9), D(2024, 2, 1), D(2024, 9, 1),
        {}},
    // Leap eleventh month 2033, the rarest place for a leap month.
    Row{"lunar_leap_11_2033", Rule(K::YearlyLunar), D(2033, 12, 22), D(2033, 12, 1), D(2035, 12, 31),
        {}},
    // The table ends with lunar 2100: no occurrence after it. The two dates are the
    // library's own (GregorianToLunar); the row checks the end, not the dates.
    Row{"lunar_end_of_table", Rule(K::YearlyLunar), D(2098, 12, 1), D(2099, 1, 1), D(2103, 1, 1),
        {"2099-12-20", "2100-12-9"}}
));
// clang-format on

TEST(RepeatRule, LunarRuleDatesMatchTheLunarCalendar)
{
    // Every lunar-yearly occurrence of each lunar day of 2020 (the leap fourth
    // month included) over fifteen years, read back through GregorianToLunar.
    for (int d = static_cast<int>(D(2020, 1, 25)); d < static_cast<int>(D(2021, 2, 12)); ++d) {
        const LunarDate first = GregorianToLunar(d);
        const auto list = Occurrences(Rule(K::YearlyLunar), d, d, D(2036, 1, 1));
        ASSERT_GE(list.size(), 15u) << Text(d);
        for (size_t i = 1; i < list.size(); ++i) {
            const LunarDate l = GregorianToLunar(list[i].Begin);
            EXPECT_EQ(l.Year, first.Year + int(i)) << Text(d);
            EXPECT_EQ(l.Month, first.Month) << Text(d);
            EXPECT_FALSE(l.IsLeap) << Text(d);
            EXPECT_EQ(l.Day, std::min(first.Day, LunarMonthDays(l.Year, l.Month))) << Text(d);
        }
    }
}

TEST(RepeatRule, LunarToGregorianRoundTrips)
{
    for (int d = kFirstLunarDay; d < kEndLunarDay; ++d) {
        const LunarDate l = GregorianToLunar(d);
        ASSERT_EQ(LunarToGregorian(l), d) << Text(d);
    }
    EXPECT_EQ(LunarToGregorian({2020, 5, 1, true}), 0);  // 2020 has a leap fourth month only
    EXPECT_EQ(LunarToGregorian({2020, 4, 30, true}), 0); // the leap fourth month has 29 days
    EXPECT_EQ(LunarToGregorian({1899, 1, 1, false}), 0);
    EXPECT_EQ(LunarToGregorian({2100, 12, 29, false}), 0); // 2101-01-28, past the table's range
}

TEST(RepeatRule, TimeOfDayIsKept)
{
    const auto list = Occurrences(Rule(K::Monthly), D(2024, 1, 31) + kNine, D(2024, 2, 1), D(2024, 2, 29));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_DOUBLE_EQ(list[0].Begin, D(2024, 2, 29) + kNine);
    EXPECT_EQ(list[0].Index, 1);
}

TEST(RepeatRule, NextOccurrencesSkipTheBeginAndEndWithTheRule)
{
    EXPECT_EQ(Texts(NextOccurrences(Rule(K::YearlyLunar), D(2020, 5, 23), D(2020, 5, 23), 3)),
              (std::vector<std::string>{"2021-5-12", "2022-5-1", "2023-5-19"}));
    EXPECT_EQ(Texts(NextOccurrences(Rule(K::Daily, 1, 0, 0, 2), D(2024, 1, 1), D(2024, 1, 1), 3)),
              (std::vector<std::string>{"2024-1-2"}));
    EXPECT_EQ(Texts(NextOccurrences(Rule(K::Monthly, 1, 0, D(2024, 3, 1)), D(2024, 1, 31), 0, 3)),
              (std::vector<std::string>{"2024-2-29"}));
    EXPECT_TRUE(NextOccurrences(Rule(K::None), D(2024, 1, 1), 0, 3).empty());
    // From a later day: the next dates on or after it.
    EXPECT_EQ(Texts(NextOccurrences(Rule(K::YearlySolar), D(2024, 2, 29), D(2030, 1, 1), 2)),
              (std::vector<std::string>{"2030-2-28", "2031-2-28"}));
}

TEST(RepeatRule, LastOccurrenceDay)
{
    EXPECT_EQ(LastOccurrenceDay(Rule(K::Daily, 2, 0, 0, 4), D(2024, 2, 27) + kNine), D(2024, 3, 4));
    EXPECT_EQ(LastOccurrenceDay(Rule(K::Monthly, 1, 0, D(2024, 6, 15)), D(2024, 1, 31)), D(2024, 6, 15));
    EXPECT_EQ(LastOccurrenceDay(Rule(K::YearlySolar), D(2024, 1, 31)), kOpenEndDay);
    EXPECT_EQ(LastOccurrenceDay(Rule(K::YearlyLunar), D(2024, 1, 31)), kEndLunarDay - 1);
    EXPECT_EQ(LastOccurrenceDay(Rule(K::None), D(2024, 1, 31) + kNine), D(2024, 1, 31));
    EXPECT_EQ(LastOccurrenceDay(Rule(K::YearlyLunar, 1, 0, 0, 3), D(2023, 3, 22)), D(2025, 2, 28));
}

TEST(RepeatRule, Validity)
{
    EXPECT_TRUE(IsValidRule(Rule(K::Weekly, 1, 0x7F), D(2024, 1, 1)));
    EXPECT_FALSE(IsValidRule(Rule(K::Weekly, 1, 0x80), D(2024, 1, 1)));
    EXPECT_FALSE(IsValidRule(Rule(K::Daily, 0), D(2024, 1, 1)));
    EXPECT_FALSE(IsValidRule(Rule(K::Daily, 1, 0, D(2023, 12, 31)), D(2024, 1, 1)));
    EXPECT_FALSE(IsValidRule(Rule(static_cast<K>(7)), D(2024, 1, 1)));
    EXPECT_FALSE(IsValidRule(Rule(K::Daily, 1, 0, 0, -1), D(2024, 1, 1)));
}

} // namespace
