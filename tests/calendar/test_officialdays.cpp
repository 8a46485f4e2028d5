#include "calendar/officialdays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(OfficialDaysTest, ScheduleFile)
{
    std::string dir = (std::filesystem::temp_directory_path() / "officialdaysXXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/holidays.txt";

    // No file: the built-in table, and nothing to report.
    ScheduleLoadResult result = LoadOfficialScheduleFile(path);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(OfficialScheduleYears().back(), 2026);

    std::ofstream(path) << "2028-10-01..2028-10-07 休 国庆节\n";
    result = LoadOfficialScheduleFile(path);
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(OfficialDayOf(EncodeDate(2028, 10, 7)).holiday, "国庆节");
    EXPECT_EQ(OfficialDayOf(EncodeDate(2024, 10, 7)).holiday, "国庆节");

    // A folder where the file should be cannot be read: reported, built-in table.
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    result = LoadOfficialScheduleFile(path);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].find("holidays.txt"), std::string::npos);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2028, 10, 7)).kind, kNone);
    rmdir(path.c_str());
    rmdir(dir.c_str());
}

} // namespace
