#include "calendar/japaneseholidays.h"
#include "calendar/sunposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

using namespace vostrel;

namespace {

using Holidays = std::map<std::pair<int, int>, std::string>; // (month, day) -> name

// Every day of a year against the full list of its public holidays.
void expectYear(int year, const Holidays &expected)
{
    for (DayNumber d = EncodeDate(year, 1, 1); d <= EncodeDate(year, 12, 31); ++d) {
        const CivilDate c = DecodeDate(d);
        const auto it = expected.find({c.month, c.day});
        EXPECT_EQ(JapaneseHoliday(d), it == expected.end() ? "" : it->second)
            << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(JapaneseHoliday, Year2019)
{
    // The Cabinet Office's list for 2019: the enthronement on 1 May (a special act)
    // made 30 April and 2 May citizens' holidays, a ten-day Golden Week; no
    // Emperor's Birthday that year.
    expectYear(2019, {
        {{1, 1}, "元日"}, {{1, 14}, "成人の日"}, {{2, 11}, "建国記念の日"}, {{3, 21}, "春分の日"},
        {{4, 29}, "昭和の日"}, {{4, 30}, "国民の休日"}, {{5, 1}, "天皇の即位の日"},
        {{5, 2}, "国民の休日"}, {{5, 3}, "憲法記念日"}, {{5, 4}, "みどりの日"},
        {{5, 5}, "こどもの日"}, {{5, 6}, "振替休日"}, {{7, 15}, "海の日"}, {{8, 11}, "山の日"},
        {{8, 12}, "振替休日"}, {{9, 16}, "敬老の日"}, {{9, 23}, "秋分の日"}, {{10, 14}, "体育の日"},
        {{10, 22}, "即位礼正殿の儀"}, {{11, 3}, "文化の日"}, {{11, 4}, "振替休日"},
        {{11, 23}, "勤労感謝の日"},
    });
}

TEST(JapaneseHoliday, OlympicYears2020And2021)
{
    // The special acts for the Tokyo Olympics moved Marine Day, Sports Day and
    // Mountain Day; the Emperor's Birthday moved to 23 February from 2020.
    expectYear(2020, {
        {{1, 1}, "元日"}, {{1, 13}, "成人の日"}, {{2, 11}, "建国記念の日"}, {{2, 23}, "天皇誕生日"},
        {{2, 24}, "振替休日"}, {{3, 20}, "春分の日"}, {{4, 29}, "昭和の日"}, {{5, 3}, "憲法記念日"},
        {{5, 4}, "みどりの日"}, {{5, 5}, "こどもの日"}, {{5, 6}, "振替休日"}, {{7, 23}, "海の日"},
        {{7, 24}, "スポーツの日"}, {{8, 10}, "山の日"}, {{9, 21}, "敬老の日"}, {{9, 22}, "秋分の日"},
        {{11, 3}, "文化の日"}, {{11, 23}, "勤労感謝の日"},
    });
    expectYear(2021, {
        {{1, 1}, "元日"}, {{1, 11}, "成人の日"}, {{2, 11}, "建国記念の日"}, {{2, 23}, "天皇誕生日"},
        {{3, 20}, "春分の日"}, {{4, 29}, "昭和の日"}, {{5, 3}, "憲法記念日"}, {{5, 4}, "みどりの日"},
        {{5, 5}, "こどもの日"}, {{7, 22}, "海の日"}, {{7, 23}, "スポーツの日"}, {{8, 8}, "山の日"},
        {{8, 9}, "振替休日"}, {{9, 20}, "敬老の日"}, {{9, 23}, "秋分の日"}, {{11, 3}, "文化の日"},
        {{11, 23}, "勤労感謝の日"},
    });
}

TEST(JapaneseHoliday, RulesOverTheYears)
{
    struct Row { int y, m, d; const char *name; };
    const Row rows[] = {
        {1948, 5, 3, ""},               // before the act came into force on 20 July 1948
        {1948, 9, 23, "秋分の日"},      // its first holidays
        {1948, 11, 3, "文化の日"},
        {1949, 1, 15, "成人の日"},
        {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
        {1966, 9, 15, "敬老の日"},      // added in 1966 with Sports Day
        {1966, 10, 10, "体育の日"},
        {1967, 2, 11, "建国記念の日"},
        {1973, 2, 12, ""},              // a holiday on Sunday had no substitute yet
        {1973, 4, 30, "振替休日"},      // the first substitute holiday (29 April a Sunday)
        {1986, 5, 4, ""},               // a Sunday between two holidays stayed a Sunday
        {1987, 5, 4, "振替休日"},       // 3 May a Sunday
        {1988, 5, 4, "国民の休日"},     // a Wednesday between two holidays
        {1989, 2, 24, "昭和天皇の大喪の礼"},
        {1989, 4, 29, "みどりの日"},
        {1989, 12, 23, "天皇誕生日"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
        {1996, 7, 20, "海の日"},
        {1999, 10, 10, "体育の日"},
        {2000, 1, 10, "成人の日"},      // Happy Monday: second Monday of January
        {2000, 10, 9, "体育の日"},      // second Monday of October
        {2003, 7, 21, "海の日"},        // third Monday of July
        {2003, 9, 15, "敬老の日"},      // third Monday of September
        {2006, 5, 4, "国民の休日"},
        {2007, 4, 29, "昭和の日"},
        {2007, 5, 4, "みどりの日"},
        {2008, 5, 6, "振替休日"},       // 4 May a Sunday: the next day that is no holiday
        {2009, 9, 22, "国民の休日"},    // between Respect for the Aged Day and the equinox
        {2015, 9, 22, "国民の休日"},
        {2016, 8, 11, "山の日"},        // first Mountain Day
        {2018, 12, 24, "振替休日"},
        {2019, 12, 23, ""},
        {2022, 10, 10, "スポーツの日"},
        {2026, 9, 22, "国民の休日"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(JapaneseHoliday(EncodeDate(r.y, r.m, r.d)), r.name) << r.y << '-' << r.m << '-' << r.d;
    EXPECT_EQ(JapaneseHoliday(EncodeDate(2024, 5, 3) + 0.5), "憲法記念日");
    EXPECT_EQ(JapaneseHoliday(std::nan("")), "");
}

TEST(JapaneseHoliday, Marks)
{
    EXPECT_EQ(JapaneseHolidayMark("憲法記念日"), "祝");
    EXPECT_EQ(JapaneseHolidayMark("即位礼正殿の儀"), "祝");
    EXPECT_EQ(JapaneseHolidayMark("振替休日"), "休");
    EXPECT_EQ(JapaneseHolidayMark("国民の休日"), "休");
    EXPECT_EQ(JapaneseHolidayMark(""), "");
}

TEST(JapaneseHoliday, EquinoxFormulaAgreesWithTheSun)
{
    // The formula's day against the day (Japan Standard Time, UTC+9) on which the
    // Sun's apparent longitude reaches 0° and 180°, for every year it serves.
    const auto astronomicalDay = [](int year, int term) {
        const DayNumber jst = ApparentSolarTermMoment(year, term) + 1.0 / 24.0;
        return DecodeDate(std::floor(jst)).day;
    };
    for (int year = 1900; year <= 2150; ++year) {
        EXPECT_EQ(VernalEquinoxDay(year), astronomicalDay(year, 5)) << year;
        // The one year in which the approximation misses: the equinox at 23:37 on
        // 23 September 2107, the formula gives the 24th.
        if (year != 2107) {
            EXPECT_EQ(AutumnalEquinoxDay(year), astronomicalDay(year, 17)) << year;
        }
    }
    EXPECT_EQ(AutumnalEquinoxDay(2107), 24);
    EXPECT_EQ(astronomicalDay(2107, 17), 23);
    EXPECT_EQ(VernalEquinoxDay(1899), 0);
    EXPECT_EQ(AutumnalEquinoxDay(2151), 0);
}

} // namespace
