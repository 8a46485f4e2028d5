// What screen readers are told about a day, a plan and the tray icon, in each language.
#include "app/spokentext.h"

#include "i18n/texttable.h"
#include "storage/plans.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

std::string S(const QString &s) { return s.toStdString(); }

// 13 December 2026 is a Sunday; the lunar 11th month of 2026 begins with the new moon
// of 9 December 2026, so the 13th is its 5th day (the issue's own example).
const DayNumber kDay = EncodeDate(2026, 12, 13);

} // namespace

TEST(SpokenText, DayInEachLanguage)
{
    struct Row { int base; bool today; int plans; const char *expected; };
    const Row rows[] = {
        {kTextBaseEnglish, true, 3, "Sunday, 13 December, Today, lunar month 11, day 5, 3 plans"},
        {kTextBaseEnglish, false, 1, "Sunday, 13 December, lunar month 11, day 5, 1 plan"},
        {kTextBaseEnglish, false, 0, "Sunday, 13 December, lunar month 11, day 5, 0 plans"},
        {kTextBaseJapanese, true, 2, "12月13日、日曜日、今日、旧暦11月5日、予定2件"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(S(DaySpokenText(r.base, kDay, r.today, r.plans)), r.expected) << r.base << " " << r.plans;

    // The Chinese languages name the lunar day as their calendars print it, and add
    // the day's memorial from the festival table.
    const std::string zh = S(DaySpokenText(kTextBaseSimplifiedChinese, kDay, true, 3));
    EXPECT_EQ(zh.rfind("12月13日，星期日，今天，农历11月初五，", 0), 0u) << zh;
    EXPECT_NE(zh.find("南京大屠杀"), std::string::npos) << zh;
    EXPECT_EQ(zh.substr(zh.size() - std::string("，3项计划").size()), "，3项计划") << zh;
    const std::string tw = S(DaySpokenText(kTextBaseTraditionalChinese, kDay, false, 1));
    EXPECT_EQ(tw.rfind("12月13日，星期日，農曆11月初五，", 0), 0u) << tw;
    EXPECT_EQ(tw.substr(tw.size() - std::string("，1項計劃").size()), "，1項計劃") << tw;
}

TEST(SpokenText, LeapMonthAndJapaneseHoliday)
{
    // 2023 had a leap 2nd month, 22 March to 19 April 2023: 1 April is its 11th day.
    EXPECT_EQ(S(DaySpokenText(kTextBaseEnglish, EncodeDate(2023, 4, 1), false, 0)),
              "Saturday, 1 April, lunar month leap 2, day 11, 0 plans");
    EXPECT_NE(S(DaySpokenText(kTextBaseSimplifiedChinese, EncodeDate(2023, 4, 1), false, 0)).find("农历闰2月十一"),
              std::string::npos);
    // 3 November is Culture Day (文化の日) in Japan.
    EXPECT_NE(S(DaySpokenText(kTextBaseJapanese, EncodeDate(2026, 11, 3), false, 0)).find("文化の日"),
              std::string::npos);
}

TEST(SpokenText, EntryNamesTextTimeStatusAndPriority)
{
    PlanRecord p;
    p.Title = QStringLiteral("Dentist");
    p.BeginDate = EncodeDateTime({2026, 12, 13}, {8, 5, 0});
    struct Row { int status, priority; const char *expected; };
    const Row rows[] = {
        {0, -1, "Dentist, 08:05, WillDo, priority normal"}, // unset priority reads as the list shows it
        {1, 3, "Dentist, 08:05, Doing, priority high"},
        {2, 0, "Dentist, 08:05, Done, priority low"},
    };
    for (const Row &r : rows) {
        p.Status = r.status;
        p.priority = r.priority;
        EXPECT_EQ(S(EntrySpokenText(kTextBaseEnglish, p)), r.expected);
    }
    p.Status = 0;
    p.priority = 2;
    EXPECT_EQ(S(EntrySpokenText(kTextBaseSimplifiedChinese, p)), "Dentist，08:05，待办，优先级 较急");
}

TEST(SpokenText, TrayToolTip)
{
    EXPECT_EQ(S(TrayToolTip(kTextBaseEnglish, kDay)), "Vostrel\nSunday, 13 December 2026");
    EXPECT_EQ(S(TrayToolTip(kTextBaseJapanese, kDay)), "Vostrel\n2026年12月13日、日曜日");
    // Today's lunar date in the Chinese languages: year name, month, day.
    const std::string zh = S(TrayToolTip(kTextBaseSimplifiedChinese, kDay));
    EXPECT_EQ(zh.rfind("Vostrel\n2026年12月13日，星期日\n农历 ", 0), 0u) << zh;
    EXPECT_EQ(zh.substr(zh.size() - std::string("11月初五").size()), "11月初五") << zh;
}
