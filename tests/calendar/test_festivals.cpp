#include "calendar/calendarnames.h"
#include "calendar/festivals.h"
#include "tests/calendar/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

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
        {{2009, 5, 5, false}, " 端午节"},
        {{2009, 5, 5, true}, ""},          // 2009 has a leap fifth month: no second 端午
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

TEST(LunarFestival, BelongsToTheOrdinaryMonthOnly)
{
    // The festival days of the leap months 1900..2100 whose ordinary month holds a
    // festival, by Gregorian date. Dates from the calendar's own table; the same
    // dates, and no festival on the leap day, from the npm package lunar-javascript
    // 1.7.7 (Lunar.fromYmd(y, -m, d).getSolar() and getFestivals()).
    struct Row { int y, m, d; const char *text; };
    // clang-format off
    const Row rows[] = {
        {1995, 9, 9, " 中秋节"},    {1995, 10, 9, ""},   // 闰八月十五
        {2006, 7, 31, " 七夕情人节"}, {2006, 8, 30, ""}, // 闰七月初七
        {2006, 8, 8, " 中元节"},    {2006, 9, 7, ""},    // 闰七月十五
        {2009, 5, 28, " 端午节"},   {2009, 6, 27, ""},   // 闰五月初五
        {2014, 10, 2, " 重阳节"},   {2014, 11, 1, ""},   // 闰九月初九
        {2028, 5, 28, " 端午节"},   {2028, 6, 27, ""},   // 闰五月初五
        {2044, 7, 31, " 七夕情人节"}, {2044, 8, 29, ""}, // 闰七月初七
        {2044, 8, 8, " 中元节"},    {2044, 9, 6, ""},    // 闰七月十五
        {2052, 9, 7, " 中秋节"},    {2052, 10, 7, ""},   // 闰八月十五
    };
    // clang-format on
    for (const Row &r : rows) {
        const LunarDate l = GregorianToLunar(EncodeDate(r.y, r.m, r.d));
        EXPECT_EQ(LunarFestival(l), r.text) << r.y << '-' << r.m << '-' << r.d << ", "
                                            << testing::PrintToString(l);
    }
}

TEST(LunarFestival, EachFestivalOnceALunarYear)
{
    // Over the whole table, every lunar festival falls on exactly one day of each
    // complete lunar year, leap month or not.
    std::map<std::string, int> count;
    int year = GregorianToLunar(kFirstLunarDay).Year;
    auto check = [&](int y) {
        for (const char *name : {"*春节", " 元宵节", " 端午节", " 七夕情人节", " 中元节", " 中秋节",
                                 " 重阳节", " 腊八节", " 小年", "*除夕"})
            EXPECT_EQ(count[name], 1) << "lunar year " << y << ": " << name;
        count.clear();
    };
    for (int day = kFirstLunarDay; day < kEndLunarDay; ++day) {
        const LunarDate l = GregorianToLunar(day);
        if (l.Year != year) {
            check(year);
            year = l.Year;
        }
        const std::string text = LunarFestival(l);
        if (!text.empty())
            ++count[text];
    }
    // The last lunar year of the table ends after 2100; it is not complete here.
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
