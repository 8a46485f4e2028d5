#include "calendar/calendarnames.h"
#include "calendar/festivals.h"
#include "tests/calendar/printers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vostrel;

namespace {

TEST(LunarDayName, Days)
{
    struct Row { int day; const char *name; };
    const Row rows[] = {
        {1, "初一"},  {10, "初十"}, {11, "十一"}, {19, "十九"}, {20, "二十"},
        {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {0, ""},      {31, ""},
        {-1, ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(LunarDayName(r.day), r.name) << r.day;
}

TEST(CyclicalYearName, Years)
{
    struct Row { int year; const char *name; };
    const Row rows[] = {
        {1900, "庚子(鼠年)"}, {1984, "甲子(鼠年)"}, {2024, "甲辰(龙年)"}, {2100, "庚申(猴年)"},
        {1864, "甲子(鼠年)"}, // the first year named
        {1863, ""},           {0, ""}, // the year of the all-zero lunar date
    };
    for (const Row &r : rows)
        EXPECT_EQ(CyclicalYearName(r.year), r.name) << r.year;
}

TEST(MonthAbbreviation, Months)
{
    struct Row { int month; const char *name; };
    const Row rows[] = {{1, "JAN"}, {11, "NOV"}, {12, "DEC"}, {13, "DEC"}, {0, "JAN"}, {-3, "JAN"}};
    for (const Row &r : rows)
        EXPECT_EQ(MonthAbbreviation(r.month), r.name) << r.month;
}

TEST(SolarFestival, Dates)
{
    struct Row { int y, m, d; double timeOfDay; const char *text; };
    const Row rows[] = {
        {2024, 1, 1, 0, "*新年元旦"},
        {1850, 1, 1, 0, "*新年元旦"},       // the year plays no part
        {2024, 2, 14, 0, " 情人节"},
        {2024, 3, 21, 0, " 世界儿歌日"},    // the later of two entries
        {2024, 10, 1, 0, " 国际音乐日"},    // the later of two, without the holiday mark
        {2024, 10, 8, 0, " 世界视觉日"},
        {2024, 10, 10, 0, " 辛亥革命纪念日 世界精神卫生日"},
        {2024, 10, 22, 0, " 世界传统医药日"},
        {2024, 12, 13, 0, " 南京大屠杀(1937年)纪念日！！"},
        {2024, 12, 25, 0.75, " 圣诞节"},    // the time of day plays no part
        {2024, 12, 29, 0, " 国际生物多样性日"},
        {2024, 1, 2, 0, ""},
        {2024, 2, 29, 0, ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(SolarFestival(EncodeDate(r.y, r.m, r.d) + r.timeOfDay), r.text)
            << r.y << '-' << r.m << '-' << r.d;
    EXPECT_EQ(SolarFestival(std::nan("")), "");
}

TEST(LunarFestival, Dates)
{
    struct Row { LunarDate date; const char *text; };
    const Row rows[] = {
        {{2024, 1, 1, false}, "*春节"},
        {{2024, 1, 15, false}, " 元宵节"},
        {{2024, 8, 15, false}, " 中秋节"},
        {{2009, 5, 5, true}, " 端午节"},   // 2009 has a leap fifth month
        {{2024, 12, 24, false}, " 小年"},
        {{2024, 9, 18, false}, ""},
        {{2023, 12, 30, false}, "*除夕"},  // month 12 of 2023 has 30 days
        {{2023, 12, 29, false}, ""},
        {{2024, 12, 29, false}, "*除夕"},  // month 12 of 2024 has 29 days
        {{2024, 12, 30, false}, ""},       // no such day
        {{2101, 12, 30, false}, ""},       // a year outside the table
        {{}, ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(LunarFestival(r.date), r.text) << testing::PrintToString(r.date);
}

TEST(LunarFestival, NewYearsEveIsTheDayBeforeEveryNewYear)
{
    for (int day = kFirstLunarDay; day + 1 < kEndLunarDay; ++day) {
        const LunarDate next = GregorianToLunar(day + 1);
        const bool newYear = next.Month == 1 && next.Day == 1 && !next.IsLeap;
        const bool eve = LunarFestival(GregorianToLunar(day)) == "*除夕";
        ASSERT_EQ(eve, newYear) << "day " << day << ", next " << testing::PrintToString(next);
    }
}

} // namespace
