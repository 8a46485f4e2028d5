#include "calendar/solarterms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

struct MomentRow {
    int term, month, day, hour, minute;
};

void expectMoment(int year, const MomentRow &r)
{
    const DayNumber moment = SolarTermMoment(year, r.term);
    const CivilDate date = DecodeDate(moment);
    const ClockTime time = DecodeTime(moment);
    SCOPED_TRACE(testing::Message() << "year " << year << " term " << r.term);
    EXPECT_EQ(date.year, year);
    EXPECT_EQ(date.month, r.month);
    EXPECT_EQ(date.day, r.day);
    EXPECT_EQ(time.hour, r.hour);
    EXPECT_EQ(time.minute, r.minute);
}

TEST(SolarTermMoment, AllTermsOf2024)
{
    // From tests/calendar/solarterm_moments.py 2024 (exact rational arithmetic).
    // clang-format off
    const MomentRow rows[] = {
        { 0,  1,  6,  2, 52},
        { 1,  1, 20, 20, 20},
        { 2,  2,  4, 14, 39},
        { 3,  2, 19, 10, 48},
        { 4,  3,  5,  9,  9},
        { 5,  3, 20, 10, 26},
        { 6,  4,  4, 14, 39},
        { 7,  4, 19, 22, 13},
        { 8,  5,  5,  8, 41},
        { 9,  5, 20, 22,  3},
        {10,  6,  5, 13, 24},
        {11,  6, 21,  6, 25},
        {12,  7,  6, 23, 55},
        {13,  7, 22, 17, 21},
        {14,  8,  7,  9, 35},
        {15,  8, 23,  0,  5},
        {16,  9,  7, 12,  2},
        {17,  9, 22, 21,  6},
        {18, 10,  8,  2, 59},
        {19, 10, 23,  5, 42},
        {20, 11,  7,  5, 27},
        {21, 11, 22,  2, 36},
        {22, 12,  6, 21, 44},
        {23, 12, 21, 15, 30},
    };
    // clang-format on
    for (const MomentRow &r : rows)
        expectMoment(2024, r);
}

TEST(SolarTermMoment, WholeMilliseconds)
{
    // 124 mean years after the base moment: 02:52:00.8628 rounds to .863.
    const ClockTime t = DecodeTime(SolarTermMoment(2024, 0));
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.msec, 863);
}

TEST(SolarTermMoment, BeforeDayZero)
{
    // solarterm_moments.py 1899: 冬至 on 22 December 1899 at 08:54, day -8.
    expectMoment(1899, {23, 12, 22, 8, 54});
}

TEST(SolarTermMoment, TermOutsideTheYear)
{
    EXPECT_TRUE(std::isnan(SolarTermMoment(2024, -1)));
    EXPECT_TRUE(std::isnan(SolarTermMoment(2024, 24)));
}

TEST(SolarTermName, Days)
{
    struct Row { int y, m, d; double timeOfDay; const char *name; };
    const Row rows[] = {
        {1900, 1, 6, 0, "小寒"},  // the base moment itself
        {1900, 12, 22, 0, "冬至"}, // at 14:43
        {2024, 1, 20, 0, "大寒"},  // the second term of a month
        {2024, 2, 4, 0, "立春"},   {2024, 12, 21, 0, "冬至"}, {2025, 1, 5, 0, "小寒"},
        {1899, 12, 22, 0, "冬至"}, // a day before day 0
        {2024, 2, 5, 0, ""},
        {2024, 2, 4, 0.5, ""},     // a time of day never matches
    };
    for (const Row &r : rows)
        EXPECT_EQ(SolarTermName(EncodeDate(r.y, r.m, r.d) + r.timeOfDay), r.name)
            << r.y << '-' << r.m << '-' << r.d << " +" << r.timeOfDay;
}

TEST(SolarTermName, NoDateGivesNoName)
{
    EXPECT_EQ(SolarTermName(std::nan("")), "");
    EXPECT_EQ(SolarTermName(1e300), "");
}

TEST(SolarTermName, EveryYearHasTwentyFourTermDays)
{
    // Only the two terms of a day's own month are tried; no term may be lost.
    for (int year = 1900; year <= 2100; ++year) {
        std::vector<std::string> names;
        for (DayNumber d = EncodeDate(year, 1, 1); d <= EncodeDate(year, 12, 31); ++d)
            if (std::string name = SolarTermName(d); !name.empty())
                names.push_back(name);
        ASSERT_EQ(names.size(), 24u) << year;
        EXPECT_EQ(names.front(), "小寒") << year;
        EXPECT_EQ(names[5], "春分") << year;
        EXPECT_EQ(names.back(), "冬至") << year;
    }
}

} // namespace
