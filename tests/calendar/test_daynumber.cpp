#include "calendar/daynumber.h"

#include <gtest/gtest.h>

using namespace vostrel;

TEST(DayNumber, KnownDays)
{
    // Day numbers as the spreadsheet and Delphi conventions give them.
    struct Row { int y, m, d; double n; };
    const Row rows[] = {
        {1899, 12, 30, 0},  {1899, 12, 31, 1},   {1900, 1, 1, 2},   {1899, 12, 29, -1},
        {1900, 3, 1, 61},   {2000, 1, 1, 36526}, {2024, 3, 15, 45366}, {2100, 12, 31, 73415},
        {1900, 1, 31, 32},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(EncodeDate(r.y, r.m, r.d), r.n) << r.y << '-' << r.m << '-' << r.d;
        const CivilDate c = DecodeDate(r.n);
        EXPECT_EQ(c.year, r.y);
        EXPECT_EQ(c.month, r.m);
        EXPECT_EQ(c.day, r.d);
    }
}

TEST(DayNumber, TimeFractionRoundTrip)
{
    const double v = EncodeDateTime({2024, 3, 15}, {23, 59, 59, 999});
    const ClockTime t = DecodeTime(v);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.msec, 999);
    EXPECT_EQ(DecodeDate(v).day, 15);
    EXPECT_EQ(DateOf(v), EncodeDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0), 0.5);
    EXPECT_DOUBLE_EQ(EncodeTime(6, 0), 0.25);
}

TEST(DayNumber, DayOfWeek)
{
    EXPECT_EQ(DayOfWeek(0), 7);                          // 30 Dec 1899, Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 1)), 6);     // Friday
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 13) + 0.9), 1); // Sunday, time ignored
    EXPECT_EQ(DayOfWeek(-1), 6);
}

TEST(DayNumber, MonthLengths)
{
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
}
