#include "calendar/officialdays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vostrel;

namespace {

constexpr auto kOff = OfficialDayKind::DayOff;
constexpr auto kWork = OfficialDayKind::WorkDay;
constexpr auto kNone = OfficialDayKind::None;

struct Span {
    int m1, d1, m2, d2;
    OfficialDayKind kind;
    const char *holiday;
};

// Every day of `year` against the announced schedule: the spans listed, and
// nothing on any other day.
void expectYear(int year, const std::vector<Span> &spans)
{
    int marked = 0;
    for (DayNumber d = EncodeDate(year, 1, 1); d <= EncodeDate(year, 12, 31); ++d) {
        const CivilDate c = DecodeDate(d);
        const Span *expected = nullptr;
        for (const Span &s : spans)
            if (d >= EncodeDate(year, s.m1, s.d1) && d <= EncodeDate(year, s.m2, s.d2))
                expected = &s;
        const OfficialDay got = OfficialDayOf(d);
        SCOPED_TRACE(testing::Message() << c.year << '-' << c.month << '-' << c.day);
        if (!expected) {
            EXPECT_EQ(got.kind, kNone);
            continue;
        }
        ++marked;
        EXPECT_EQ(got.kind, expected->kind);
        EXPECT_EQ(got.holiday, expected->holiday);
        // A make-up working day is always a Saturday or a Sunday.
        if (expected->kind == kWork) {
            EXPECT_TRUE(DayOfWeek(d) == 1 || DayOfWeek(d) == 7);
        }
    }
    EXPECT_GT(marked, 0);
}

class OfficialDaysTest : public testing::Test {
protected:
    void SetUp() override { ResetOfficialSchedule(); }
    void TearDown() override { ResetOfficialSchedule(); }
};

TEST_F(OfficialDaysTest, Schedule2024)
{
    // 国务院办公厅关于2024年部分节假日安排的通知: two make-up days on Sundays
    // around the Spring Festival (4 and 18 February).
    expectYear(2024, {
        {1, 1, 1, 1, kOff, "元旦"},
        {2, 4, 2, 4, kWork, "春节"},    {2, 10, 2, 17, kOff, "春节"}, {2, 18, 2, 18, kWork, "春节"},
        {4, 4, 4, 6, kOff, "清明节"},   {4, 7, 4, 7, kWork, "清明节"},
        {4, 28, 4, 28, kWork, "劳动节"}, {5, 1, 5, 5, kOff, "劳动节"}, {5, 11, 5, 11, kWork, "劳动节"},
        {6, 10, 6, 10, kOff, "端午节"},
        {9, 14, 9, 14, kWork, "中秋节"}, {9, 15, 9, 17, kOff, "中秋节"},
        {9, 29, 9, 29, kWork, "国庆节"}, {10, 1, 10, 7, kOff, "国庆节"}, {10, 12, 10, 12, kWork, "国庆节"},
    });
}

TEST_F(OfficialDaysTest, Schedule2025)
{
    // 国务院办公厅关于2025年部分节假日安排的通知: the first year with a four-day
    // Spring Festival and a two-day Labour Day; Mid-Autumn inside National Day.
    expectYear(2025, {
        {1, 1, 1, 1, kOff, "元旦"},
        {1, 26, 1, 26, kWork, "春节"},   {1, 28, 2, 4, kOff, "春节"},  {2, 8, 2, 8, kWork, "春节"},
        {4, 4, 4, 6, kOff, "清明节"},
        {4, 27, 4, 27, kWork, "劳动节"}, {5, 1, 5, 5, kOff, "劳动节"},
        {5, 31, 6, 2, kOff, "端午节"},
        {9, 28, 9, 28, kWork, "国庆节"}, {10, 1, 10, 8, kOff, "国庆节"}, {10, 6, 10, 6, kOff, "中秋节"},
        {10, 11, 10, 11, kWork, "国庆节"},
    });
}

TEST_F(OfficialDaysTest, Schedule2020WithTheExtendedSpringFestival)
{
    // The 2020 notice, and the State Council's extension of the Spring Festival
    // break to 2 February (国务院办公厅关于延长2020年春节假期的通知).
    expectYear(2020, {
        {1, 1, 1, 1, kOff, "元旦"},
        {1, 19, 1, 19, kWork, "春节"},   {1, 24, 2, 2, kOff, "春节"},
        {4, 4, 4, 6, kOff, "清明节"},
        {4, 26, 4, 26, kWork, "劳动节"}, {5, 1, 5, 5, kOff, "劳动节"}, {5, 9, 5, 9, kWork, "劳动节"},
        {6, 25, 6, 27, kOff, "端午节"},  {6, 28, 6, 28, kWork, "端午节"},
        {9, 27, 9, 27, kWork, "国庆节"}, {10, 1, 10, 8, kOff, "国庆节"}, {10, 10, 10, 10, kWork, "国庆节"},
    });
}

TEST_F(OfficialDaysTest, CorrectedDays)
{
    // Days the package behind the built-in table has wrong, corrected through
    // tools/gen_holidays/corrections.txt: each break or make-up day whole, with the
    // days around it, as the notice in the row sets it.
    struct Row {
        int y, m, d1, d2;
        OfficialDayKind kind;
        const char *holiday;
        const char *source;
    };
    const char *const victory = "中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日";
    // clang-format off
    const Row rows[] = {
        {2005, 12, 30, 30, kNone, "", ""},
        {2005, 12, 31, 31, kWork, "元旦", "国办发明电〔2005〕35号: 12月31日（星期六）上班"},
        {2006, 1, 1, 3, kOff, "元旦", "the same notice: 1月1日—3日放假"},
        {2011, 6, 3, 3, kNone, "", ""},
        {2011, 6, 4, 6, kOff, "端午节", "国办发明电〔2010〕40号: 6月4日至6日放假公休"},
        {2011, 6, 7, 7, kNone, "", ""},
        {2012, 6, 21, 21, kNone, "", ""},
        {2012, 6, 22, 24, kOff, "端午节", "国办发明电〔2011〕45号: 6月22日至24日放假公休"},
        {2012, 6, 25, 25, kNone, "", ""},
        {2015, 9, 2, 2, kNone, "", ""},
        {2015, 9, 3, 5, kOff, victory, "国发明电〔2015〕1号: 9月3日至5日调休放假"},
        {2015, 9, 6, 6, kWork, victory, "the same notice: 9月6日（星期日）上班"},
        {2015, 9, 7, 7, kNone, "", ""},
    };
    // clang-format on
    for (const Row &r : rows) {
        for (int d = r.d1; d <= r.d2; ++d) {
            const OfficialDay got = OfficialDayOf(EncodeDate(r.y, r.m, d));
            SCOPED_TRACE(testing::Message() << r.y << '-' << r.m << '-' << d << ' ' << r.source);
            EXPECT_EQ(got.kind, r.kind);
            EXPECT_EQ(got.holiday, r.holiday);
        }
    }
}

TEST_F(OfficialDaysTest, NothingOutsideTheShippedYears)
{
    const std::vector<int> years = OfficialScheduleYears();
    ASSERT_FALSE(years.empty());
    EXPECT_EQ(years.front(), 2004);
    EXPECT_EQ(years.back(), 2026);
    EXPECT_EQ(years.size(), 23u);
    // National Day and New Year's Day of years without a schedule carry no mark.
    for (DayNumber d : {EncodeDate(2003, 10, 1), EncodeDate(2027, 1, 1), EncodeDate(1949, 10, 1),
                        EncodeDate(2100, 10, 1)})
        EXPECT_EQ(OfficialDayOf(d).kind, kNone) << d;
    EXPECT_EQ(OfficialDayOf(std::nan("")).kind, kNone);
    EXPECT_EQ(OfficialDayOf(1e300).kind, kNone);
    // A time of day does not matter.
    EXPECT_EQ(OfficialDayOf(EncodeDate(2024, 10, 1) + 0.75).kind, kOff);
}

TEST_F(OfficialDaysTest, MarksAndHints)
{
    EXPECT_EQ(OfficialDayMark(kOff), "休");
    EXPECT_EQ(OfficialDayMark(kWork), "班");
    EXPECT_EQ(OfficialDayMark(kNone), "");
    EXPECT_EQ(OfficialDayHint(OfficialDayOf(EncodeDate(2024, 2, 10))), "春节假期（休）");
    EXPECT_EQ(OfficialDayHint(OfficialDayOf(EncodeDate(2024, 2, 4))), "春节调休上班（班）");
    EXPECT_EQ(OfficialDayHint(OfficialDayOf(EncodeDate(2024, 3, 7))), "");
}

TEST_F(OfficialDaysTest, ScheduleTextAddsAYearAndCorrectsDays)
{
    const std::string text = "\xEF\xBB\xBF# next year's notice\r\n"
                             "2027-01-01 休 元旦\r\n"
                             "\r\n"
                             "2027-02-06..2027-02-13 off 春节   # a range\n"
                             "2027-02-14 work 春节\n"
                             "2026-10-10 -\n"
                             "2026-12-31 休 元旦\n";
    const ScheduleLoadResult result = LoadOfficialSchedule(text);
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_EQ(result.lines, 5);

    EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 1, 1)).kind, kOff);
    for (int d = 6; d <= 13; ++d)
        EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 2, d)).holiday, "春节") << d;
    EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 2, 5)).kind, kNone);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 2, 14)).kind, kWork);
    // The built-in make-up day taken back, a new day added, the rest of 2026 kept.
    EXPECT_EQ(OfficialDayOf(EncodeDate(2026, 10, 10)).kind, kNone);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2026, 12, 31)).holiday, "元旦");
    EXPECT_EQ(OfficialDayOf(EncodeDate(2026, 10, 1)).kind, kOff);
    EXPECT_EQ(OfficialScheduleYears().back(), 2027);

    ResetOfficialSchedule();
    EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 1, 1)).kind, kNone);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2026, 10, 10)).kind, kWork);
}

TEST_F(OfficialDaysTest, BadLinesAreSkippedAndReported)
{
    struct Row { const char *line; const char *why; };
    const Row rows[] = {
        {"2027-13-01 休 元旦", "no date"},
        {"27-1-1 休 元旦", "no date"},
        {"2027-02-30 休 元旦", "no date"},
        {"2027-02-10..2027-02-01 休 春节", "forward"},
        {"2027-01-01..2028-06-01 休 春节", "forward"},
        {"2027-01-01 假 元旦", "mark"},
        {"2027-01-01 休", "name"},
        {"2027-01-01", "mark"},
    };
    std::string text = "2027-05-01 休 劳动节\n";
    for (const Row &r : rows)
        text += std::string(r.line) + "\n";
    const ScheduleLoadResult result = LoadOfficialSchedule(text);
    ASSERT_EQ(result.problems.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(result.problems[i].rfind("line " + std::to_string(i + 2) + ":", 0), 0u)
            << result.problems[i];
        EXPECT_NE(result.problems[i].find(rows[i].why), std::string::npos) << result.problems[i];
    }
    // The good line still counts; the bad ones changed nothing.
    EXPECT_EQ(result.lines, 1);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 5, 1)).kind, kOff);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2027, 1, 1)).kind, kNone);
}

TEST_F(OfficialDaysTest, IdeographicSpacesSeparateFields)
{
    // A Chinese input method types U+3000 for a space; such a line reads as any other.
    struct Row { const char *line; int day; const char *holiday; };
    const Row rows[] = {
        {"2099-01-01\u3000休\u3000元旦", 1, "元旦"},
        {"2099-01-02\u3000\u3000off\t元旦\u3000", 2, "元旦"},
        {"\u30002099-01-03 休 元旦\u3000\u3000# a comment", 3, "元旦"},
        {"2099-01-04 休 新年\u3000假期", 4, "新年\u3000假期"}, // kept inside the name
    };
    std::string text;
    for (const Row &r : rows)
        text += std::string(r.line) + "\n";
    const ScheduleLoadResult result = LoadOfficialSchedule(text);
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_EQ(result.lines, 4);
    for (const Row &r : rows) {
        const OfficialDay day = OfficialDayOf(EncodeDate(2099, 1, r.day));
        EXPECT_EQ(day.kind, kOff) << r.line;
        EXPECT_EQ(day.holiday, r.holiday) << r.line;
    }
}

TEST_F(OfficialDaysTest, BoundsOfTheText)
{
    // The years the schedule holds and the longest name: the edges taken, one past
    // them skipped.
    const std::string name255(255, 'n');
    const std::string name256(256, 'n');
    struct Row { std::string line; bool taken; };
    const Row rows[] = {
        {"1900-01-01 休 a", true},
        {"1899-12-31 休 a", false},
        {"2100-12-31 休 a", true},
        {"2101-01-01 休 a", false},
        {"2100-12-01..2101-01-01 休 a", false},
        {"2099-05-01 休 " + name255, true},
        {"2099-05-02 休 " + name256, false},
        {"2098-01-01..2098-12-31 work w", true}, // 365 days
        {"2096-01-01..2096-12-31 off o", true},  // 366 days of a leap year
    };
    std::string text;
    std::vector<int> skipped;
    for (size_t i = 0; i < std::size(rows); ++i) {
        text += rows[i].line + "\n";
        if (!rows[i].taken)
            skipped.push_back(static_cast<int>(i) + 1);
    }
    const ScheduleLoadResult result = LoadOfficialSchedule(text);
    EXPECT_EQ(result.skippedLines, skipped);
    EXPECT_EQ(result.lines, static_cast<int>(std::size(rows) - skipped.size()));
    EXPECT_EQ(OfficialDayOf(EncodeDate(1900, 1, 1)).kind, kOff);
    EXPECT_EQ(OfficialDayOf(EncodeDate(1899, 12, 31)).kind, kNone);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2100, 12, 31)).kind, kOff);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2101, 1, 1)).kind, kNone);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 5, 1)).holiday, name255);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 5, 2)).kind, kNone);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2098, 12, 31)).kind, kWork);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2096, 12, 31)).holiday, "o");
}

TEST_F(OfficialDaysTest, ManyBadLinesAreSummedUp)
{
    // Every skipped line is numbered; the reasons are written for the first twenty.
    std::string text = "2099-01-01 休 元旦\n";
    for (int i = 0; i < 30; ++i)
        text += "not a date\n";
    const ScheduleLoadResult result = LoadOfficialSchedule(text);
    ASSERT_EQ(result.skippedLines.size(), 30u);
    EXPECT_EQ(result.skippedLines.front(), 2);
    EXPECT_EQ(result.skippedLines.back(), 31);
    ASSERT_EQ(result.problems.size(), 21u);
    EXPECT_EQ(result.problems[19].rfind("line 21:", 0), 0u) << result.problems[19];
    EXPECT_EQ(result.problems[20], "10 more lines skipped");
    EXPECT_EQ(result.lines, 1);
}

TEST_F(OfficialDaysTest, YearsWhoseDaysAreNotKnown)
{
    // From the built-in table's first year to the last year a schedule may name,
    // a year without days is one whose schedule is not known (yet).
    struct Row { int year; bool unknown; };
    const Row rows[] = {
        {1949, false}, {2003, false}, {2004, false}, {2026, false},
        {2027, true},  {2050, true},  {2100, true},  {2101, false},
    };
    for (const Row &r : rows)
        EXPECT_EQ(OfficialDaysUnknown(r.year), r.unknown) << r.year;

    LoadOfficialSchedule("2027-01-01 休 元旦\n");
    EXPECT_FALSE(OfficialDaysUnknown(2027));
    EXPECT_TRUE(OfficialDaysUnknown(2028));
    // A built-in year whose every day is taken back is one without days again.
    const ScheduleLoadResult result = LoadOfficialSchedule("2026-01-01..2026-12-31 -\n");
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_TRUE(OfficialDaysUnknown(2026));
}

TEST(StatutoryHoliday, DaysOfTheHolidayLaw)
{
    // 2027: lunar new year 6 February, 清明 5 April, 端午 9 June, 中秋 15 September
    // (lunar-javascript 1.7.7: Lunar.fromYmd(2027, m, d).getSolar(), the JieQi
    // table); 2028 has a leap fifth month whose fifth day is 27 June.
    struct Row { int y, m, d; const char *holiday; };
    const Row rows[] = {
        {2027, 1, 1, "元旦"},     {2027, 2, 6, "春节"},   {2027, 4, 5, "清明节"},
        {2027, 5, 1, "劳动节"},   {2027, 6, 9, "端午节"}, {2027, 9, 15, "中秋节"},
        {2027, 10, 1, "国庆节"},  {2027, 1, 2, ""},       {2027, 2, 5, ""},
        {2027, 4, 4, ""},         {2028, 5, 28, "端午节"}, {2028, 6, 27, ""},
        {1850, 1, 1, ""}, // outside the years a schedule holds
    };
    for (const Row &r : rows)
        EXPECT_EQ(StatutoryHoliday(EncodeDate(r.y, r.m, r.d) + 0.5), r.holiday)
            << r.y << '-' << r.m << '-' << r.d;
    EXPECT_EQ(StatutoryHoliday(std::nan("")), "");
}

} // namespace
