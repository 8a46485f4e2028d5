// What a Traditional Chinese reader sees of the calendar: every calendar word, every
// caption and hint of two years of days, today's lunar label and the notice words,
// checked against OpenCC's phrase conversion (s2tw), the reference the generator of
// the conversion tables reads; the character table itself keeps its fixed rows.
#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/festivals.h"
#include "i18n/gb2312tobig5.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "i18n/texttable.h"
#include "i18n/traditionaldisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

// OpenCC's Simplified-to-Traditional (Taiwan) phrase conversion of each line; empty
// when the opencc tool (Debian packages opencc, libopencc-data) cannot be run.
std::vector<std::string> OpenCc(const std::vector<std::string> &lines)
{
    char name[] = "/tmp/vostrel-opencc-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return {};
    {
        std::ofstream in(name);
        for (const std::string &line : lines)
            in << line << '\n';
    }
    const std::string command = std::string("opencc -c s2tw.json -i ") + name;
    std::vector<std::string> out;
    if (FILE *p = popen(command.c_str(), "r")) {
        std::string line;
        for (int c = std::fgetc(p); c != EOF; c = std::fgetc(p)) {
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        if (pclose(p) != 0)
            out.clear();
    }
    std::remove(name);
    return out;
}

// Everything of the calendar that is shown in Traditional Chinese, as the window and
// the notice build it (simplified, UTF-8).
std::vector<std::string> ShownTexts()
{
    std::set<std::string> texts = {"农历 ", "闰", "月", "今天是", "今天", "年", "日"};
    for (int day = 1; day <= 30; ++day)
        texts.insert(LunarDayName(day));
    for (int year = 1864; year < 1864 + 60; ++year)
        texts.insert(CyclicalYearName(year));
    for (DayNumber d = EncodeDate(2024, 1, 1); d < EncodeDate(2026, 1, 1); d += 1) {
        const LunarDate l = GregorianToLunar(d);
        const std::string term = SolarTermName(d);
        const std::string solar = SolarFestival(d);
        const std::string lunar = LunarFestival(l);
        texts.insert(term);
        texts.insert(solar);
        texts.insert(lunar);
        // A cell's hint, its caption with and without the today mark, today's lunar
        // label and the start-up notice's lunar lines.
        const CivilDate c = DecodeDate(d);
        const std::string hint = " " + LunarDayName(l.Day) + term + solar + lunar;
        texts.insert(hint);
        texts.insert(std::to_string(c.day) + "日" + hint);
        texts.insert(std::to_string(c.day) + "日 今天 " + hint);
        texts.insert("农历 " + CyclicalYearName(l.Year) + (l.IsLeap ? "闰" : "") + std::to_string(l.Month) + "月");
        texts.insert(std::string(l.IsLeap ? "闰" : "") + std::to_string(l.Month) + "月" + LunarDayName(l.Day) + term);
    }
    texts.erase("");
    return {texts.begin(), texts.end()};
}

} // namespace

TEST(TraditionalDisplay, WordsAsATraditionalReaderWritesThem)
{
    // Expected: OpenCC s2tw; the character table alone gives 鼕 and 歷 here.
    struct Row {
        const char *simplified;
        const char *shown;
        const char *byTable;
    };
    const Row rows[] = {
        {"冬至", "冬至", "鼕至"},
        {"立冬", "立冬", "立鼕"},
        {"农历 甲辰(龙年)11月", "農曆 甲辰(龍年)11月", "農歷 甲辰(龍年)11月"},
        {"21日 今天  廿一冬至", "21日 今天  廿一冬至", "21日 今天  廿一鼕至"},
        {" 初八立冬", " 初八立冬", " 初八立鼕"},
        {"今天是", "今天是", "今天是"},
        {"*春节 腊八节", "*春節 臘八節", "*春節 臘八節"},
        {"", "", ""},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(ToTraditionalDisplay(r.simplified), r.shown) << r.simplified;
        // The table and its conversion stay as they are.
        EXPECT_EQ(ToTraditionalUtf8(r.simplified), r.byTable) << r.simplified;
    }
    EXPECT_EQ(GbToBig5("\xB6\xAC\xD6\xC1"), "\xC3\x5D\xA6\xDC"); // 冬至 -> 鼕至 in Big5
}

TEST(TraditionalDisplay, EveryShownCalendarTextAgreesWithOpenCcPhrases)
{
    const std::vector<std::string> texts = ShownTexts();
    // 60 year names, 30 day names, 24 terms, the festivals and 731 days of captions.
    ASSERT_GT(texts.size(), 2000u);
    const std::vector<std::string> expected = OpenCc(texts);
    ASSERT_EQ(expected.size(), texts.size()) << "opencc (Debian packages opencc, libopencc-data) did not run";
    int differ = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (ToTraditionalDisplay(texts[i]) != expected[i] && ++differ <= 20)
            ADD_FAILURE() << texts[i] << " -> " << ToTraditionalDisplay(texts[i]) << ", OpenCC: " << expected[i];
    }
    EXPECT_EQ(differ, 0);
}

TEST(TraditionalDisplay, FixedTraditionalTextsAreAsOpenCcWritesThem)
{
    // The interface texts of the Traditional Chinese table are shown as they stand:
    // OpenCC's phrase conversion leaves every one of them unchanged.
    std::vector<std::string> texts;
    for (int n = 1; n <= kTextCount; ++n) {
        const std::string t = Text(kTextBaseTraditionalChinese, n);
        if (!t.empty() && n != int(TextId::PublisherPage))
            texts.push_back(t);
    }
    ASSERT_GT(texts.size(), 55u);
    const std::vector<std::string> expected = OpenCc(texts);
    ASSERT_EQ(expected.size(), texts.size()) << "opencc did not run";
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], expected[i]);
}
