#include "calendar/lunar.h"
#include "tests/calendar/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vostrel;

namespace {

struct GregorianRow {
    int y, m, d;
    double timeOfDay;
    LunarDate expected;
};

void PrintTo(const GregorianRow &r, std::ostream *os)
{
    *os << r.y << '-' << r.m << '-' << r.d << " +" << r.timeOfDay;
}

class GregorianToLunarCase : public testing::TestWithParam<GregorianRow> {};

TEST_P(GregorianToLunarCase, Converts)
{
    const GregorianRow &r = GetParam();
    EXPECT_EQ(GregorianToLunar(EncodeDate(r.y, r.m, r.d) + r.timeOfDay), r.expected);
}

const double kLateEvening = 23.0 / 24 + 59.0 / 1440; // 23:59

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edges, GregorianToLunarCase, testing::Values(
    // The ends of the table, whatever the time of day.
    GregorianRow{1900,  1, 30, 0,            {}},
    GregorianRow{1900,  1, 30, kLateEvening, {}},
    GregorianRow{1900,  1, 31, 0,            {1900, 1, 1, false}},
    GregorianRow{2100, 12, 31, 0,            {2100, 12, 1, false}},
    GregorianRow{2100, 12, 31, kLateEvening, {2100, 12, 1, false}},
    GregorianRow{2101,  1,  1, 0,            {}},
    // Around a new year and mid-autumn.
    GregorianRow{2024,  2,  9, 0,            {2023, 12, 30, false}},
    GregorianRow{2024,  2, 10, 0,            {2024, 1, 1, false}},
    GregorianRow{2024,  2, 10, kLateEvening, {2024, 1, 1, false}},
    GregorianRow{2024,  9, 17, 0,            {2024, 8, 15, false}},
    // Leap month 4 of 2020 (29 days) between ordinary months 4 and 5.
    GregorianRow{2020,  5, 22, 0,            {2020, 4, 30, false}},
    GregorianRow{2020,  5, 23, 0,            {2020, 4, 1, true}},
    GregorianRow{2020,  6, 21, 0,            {2020, 5, 1, false}},
    // Leap month 11 of 2033, the last leap month before month 12.
    GregorianRow{2033, 12, 21, 0,            {2033, 11, 30, false}},
    GregorianRow{2033, 12, 22, 0,            {2033, 11, 1, true}},
    GregorianRow{2034,  1, 20, 0,            {2033, 12, 1, false}},
    // 30-day leap month 4 of 1906 (its length is kept in the 1907 entry).
    GregorianRow{1906,  6, 21, 0,            {1906, 4, 30, true}},
    GregorianRow{1906,  6, 22, 0,            {1906, 5, 1, false}},
    // 1906 months 3 and 4: the new moon of 24 April 1906, 00:06 China time, starts
    // month 4, so month 3 has 30 days.
    GregorianRow{1906,  4, 23, 0,            {1906, 3, 30, false}},
    GregorianRow{1906,  4, 24, 0,            {1906, 4, 1, false}},
    GregorianRow{1906,  5, 22, 0,            {1906, 4, 29, false}},
    GregorianRow{1906,  5, 23, 0,            {1906, 4, 1, true}}));
// clang-format on

TEST(GregorianToLunar, NoDateOutsideTheTable)
{
    EXPECT_EQ(GregorianToLunar(31.999), LunarDate{});
    EXPECT_EQ(GregorianToLunar(-40000.5), LunarDate{});
    EXPECT_EQ(GregorianToLunar(1e300), LunarDate{});
    EXPECT_EQ(GregorianToLunar(std::numeric_limits<double>::quiet_NaN()), LunarDate{});
}

TEST(LunarTable, YearHelpers)
{
    struct Row { int year, leap, leapDays, yearDays; };
    // Year lengths follow from the new-year days: 31 Jan 1900 .. 19 Feb 1901,
    // 25 Jan 1906 .. 13 Feb 1907, 22 Jan 2023 .. 10 Feb 2024 .. 29 Jan 2025,
    // 31 Jan 2033 .. 19 Feb 2034.
    const Row rows[] = {
        {1900, 8, 29, 384}, {1906, 4, 30, 384}, {1907, 0, 0, 354}, {2023, 2, 29, 384},
        {2024, 0, 0, 354},  {2033, 11, 29, 384},
        {1899, 0, 0, 0},    {2101, 0, 0, 0},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(LeapMonth(r.year), r.leap) << r.year;
        EXPECT_EQ(LeapMonthDays(r.year), r.leapDays) << r.year;
        EXPECT_EQ(LunarYearDays(r.year), r.yearDays) << r.year;
    }
}

TEST(LunarTable, MonthLengths)
{
    struct Row { int year, month, days; };
    const Row rows[] = {
        {1906, 3, 30}, {1906, 4, 29}, {2023, 12, 30}, {2024, 12, 29},
        {2024, 1, 29}, {2024, 0, 29}, {2024, -5, 29}, // below 1 reads month 1
        {2024, 13, 0}, {1899, 1, 0},  {2101, 1, 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(LunarMonthDays(r.year, r.month), r.days) << r.year << '/' << r.month;
}

// The expected successor of the last day of a month.
LunarDate firstOfNextMonth(const LunarDate &d)
{
    if (!d.IsLeap && LeapMonth(d.Year) == d.Month)
        return {d.Year, d.Month, 1, true};
    if (d.Month == 12)
        return {d.Year + 1, 1, 1, false};
    return {d.Year, d.Month + 1, 1, false};
}

TEST(GregorianToLunar, EveryDayFollowsItsPredecessor)
{
    LunarDate prev = GregorianToLunar(kFirstLunarDay);
    ASSERT_EQ(prev, (LunarDate{1900, 1, 1, false}));
    int yearStart = kFirstLunarDay;
    for (int day = kFirstLunarDay + 1; day < kEndLunarDay; ++day) {
        const LunarDate cur = GregorianToLunar(day);
        const int monthLength =
            prev.IsLeap ? LeapMonthDays(prev.Year) : LunarMonthDays(prev.Year, prev.Month);
        if (prev.Day < monthLength) {
            ASSERT_EQ(cur, (LunarDate{prev.Year, prev.Month, prev.Day + 1, prev.IsLeap}))
                << "day " << day;
        } else {
            ASSERT_EQ(prev.Day, monthLength) << "day " << day - 1;
            ASSERT_EQ(cur, firstOfNextMonth(prev)) << "day " << day;
            if (cur.Year != prev.Year) {
                ASSERT_EQ(day - yearStart, LunarYearDays(prev.Year)) << prev.Year;
                yearStart = day;
            }
        }
        prev = cur;
    }
    EXPECT_EQ(prev, (LunarDate{2100, 12, 1, false}));
}

} // namespace
