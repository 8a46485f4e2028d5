// Every text the calendar tables produce converts for a Traditional Chinese reader
// without losing a character: no character of theirs lacks a Big5 counterpart.
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/festivals.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "i18n/gb2312tobig5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace vostrel;

namespace {

std::set<std::string> calendarTexts()
{
    // The caption's own words, then every name the tables can give.
    std::set<std::string> texts = {"农历 ", "闰", "月", "今天是", "年"};
    for (int day = 1; day <= 30; ++day)
        texts.insert(LunarDayName(day));
    for (int year = 1864; year < 1864 + 60; ++year)
        texts.insert(CyclicalYearName(year));
    // 2024 has 29 February; two lunar years give every lunar festival and 除夕.
    for (DayNumber d = EncodeDate(2024, 1, 1); d < EncodeDate(2026, 1, 1); d += 1) {
        texts.insert(SolarFestival(d));
        texts.insert(SolarTermName(d));
        texts.insert(LunarFestival(GregorianToLunar(d)));
    }
    texts.erase("");
    return texts;
}

} // namespace

TEST(CalendarWords, EveryCharacterHasACounterpart)
{
    const std::set<std::string> texts = calendarTexts();
    // 60 year names, 30 day names, 24 terms and the festivals: a sanity floor.
    ASSERT_GT(texts.size(), 200u);
    for (const std::string &text : texts) {
        const std::string traditional = ToTraditionalUtf8(text);
        EXPECT_EQ(std::count(text.begin(), text.end(), ' '),
                  std::count(traditional.begin(), traditional.end(), ' '))
            << text << " -> " << traditional;
        EXPECT_EQ(std::string::npos, traditional.find("\xEF\xBF\xBD")) << text;
    }
}

TEST(CalendarWords, TablesComeOutTraditional)
{
    // Expected forms: OpenCC's phrase-aware Simplified-to-Traditional (Taiwan)
    // conversion, except 冬 -> 鼕, which the table holds as fixed data.
    EXPECT_EQ("驚蟄", ToTraditionalUtf8(SolarTermName(EncodeDate(2024, 3, 5))));
    EXPECT_EQ("穀雨", ToTraditionalUtf8(SolarTermName(EncodeDate(2024, 4, 19))));
    EXPECT_EQ("鼕至", ToTraditionalUtf8(SolarTermName(EncodeDate(2024, 12, 21))));
    EXPECT_EQ("乙丑(牛年)", ToTraditionalUtf8(CyclicalYearName(1925)));
    EXPECT_EQ("甲辰(龍年)", ToTraditionalUtf8(CyclicalYearName(2024)));
    EXPECT_EQ(" 聖誕節", ToTraditionalUtf8(SolarFestival(EncodeDate(2024, 12, 25))));
    EXPECT_EQ("*春節", ToTraditionalUtf8(LunarFestival(LunarDate{2024, 1, 1, false})));
    EXPECT_EQ(" 臘八節", ToTraditionalUtf8(LunarFestival(LunarDate{2024, 12, 8, false})));
}
