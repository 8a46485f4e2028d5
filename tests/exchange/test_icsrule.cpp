// Repeat rules as RRULE values: written so that libical (built with ICU, as a
// common reader) expands them to the calendar's own dates, lunar rules through
// RSCALE=CHINESE included, and read back into the same rule.
#include "exchange/icsdocument.h"
#include "exchange/icsrule.h"
#include "exchange/icswriter.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vostrel;

namespace {

struct Row {
    const char *name;
    RepeatRule rule;
    DayNumber begin; // local
    const char *rrule;
};

void PrintTo(const Row &r, std::ostream *os) { *os << r.name; }

DayNumber At(int y, int m, int d, int h = 8, int mi = 0)
{
    return EncodeDateTime({y, m, d}, {h, mi, 0});
}

using K = RepeatKind;

// clang-format off
const Row kRows[] = {
    {"daily_every_2_count", {K::Daily, 2, 0, 0, 10}, At(2024, 2, 27), "FREQ=DAILY;INTERVAL=2;COUNT=10"},
    {"weekly_mon_wed", {K::Weekly, 1, 0b0001010, 0, 0}, At(2024, 10, 1), "FREQ=WEEKLY;BYDAY=MO,WE"},
    {"weekly_plain_every_3", {K::Weekly, 3, 0, 0, 0}, At(2024, 10, 1), "FREQ=WEEKLY;INTERVAL=3"},
    {"monthly_15th", {K::Monthly, 1, 0, 0, 0}, At(2024, 1, 15), "FREQ=MONTHLY"},
    {"monthly_31st", {K::Monthly, 1, 0, 0, 0}, At(2024, 1, 31), "RSCALE=GREGORIAN;FREQ=MONTHLY;SKIP=BACKWARD"},
    {"yearly_29_february", {K::YearlySolar, 1, 0, 0, 0}, At(2024, 2, 29), "RSCALE=GREGORIAN;FREQ=YEARLY;SKIP=BACKWARD"},
    {"yearly_solar", {K::YearlySolar, 1, 0, 0, 5}, At(2024, 9, 17), "FREQ=YEARLY;COUNT=5"},
    // Lunar leap 4-1 of 2020: the ordinary fourth month in later years.
    {"lunar_leap_month", {K::YearlyLunar, 1, 0, 0, 0}, At(2020, 5, 23), "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=1;SKIP=BACKWARD"},
    // Lunar 12-30 of 2023: the 29th where the twelfth month is short.
    {"lunar_day_30", {K::YearlyLunar, 1, 0, 0, 0}, At(2024, 2, 9), "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=30;SKIP=BACKWARD"},
    {"lunar_monthly_15th", {K::MonthlyLunar, 1, 0, 0, 24}, At(2024, 9, 17), "RSCALE=CHINESE;FREQ=MONTHLY;COUNT=24;BYMONTHDAY=15;SKIP=BACKWARD"},
};
// clang-format on

class IcsRule : public testing::TestWithParam<Row> {};

// libical's expansion of an RRULE from a floating start, as local dates.
std::vector<DayNumber> LibicalDates(const QByteArray &rrule, DayNumber begin, DayNumber lastDay)
{
    const icalrecurrencetype r = icalrecurrencetype_from_string(rrule.constData());
    icaltimetype start = icaltime_null_time();
    const CivilDate d = DecodeDate(begin);
    const ClockTime t = DecodeTime(begin);
    start.year = d.year;
    start.month = d.month;
    start.day = d.day;
    start.hour = t.hour;
    start.minute = t.minute;
    std::vector<DayNumber> out{begin};
    icalrecur_iterator *it = icalrecur_iterator_new(r, start);
    EXPECT_NE(it, nullptr) << rrule.constData();
    if (!it)
        return out;
    for (int i = 0; i < 5000; ++i) {
        const icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next))
            break;
        const DayNumber at = EncodeDateTime({next.year, next.month, next.day}, {next.hour, next.minute, 0});
        if (at > lastDay + 1)
            break;
        if (std::floor(at) != std::floor(begin))
            out.push_back(at);
    }
    icalrecur_iterator_free(it);
    return out;
}

TEST_P(IcsRule, WrittenAsExpectedAndReadBack)
{
    const Row &r = GetParam();
    const QByteArray written = RuleToRrule(r.rule, r.begin);
    const icalrecurrencetype parsed = icalrecurrencetype_from_string(written.constData());
    // libical writes its own order; compare through its normal form.
    const icalrecurrencetype wanted = icalrecurrencetype_from_string(r.rrule);
    EXPECT_STREQ(icalrecurrencetype_as_string(const_cast<icalrecurrencetype *>(&parsed)),
                 icalrecurrencetype_as_string(const_cast<icalrecurrencetype *>(&wanted)));
    const auto back = RuleFromRrule(parsed, r.begin, 0);
    ASSERT_TRUE(back.has_value()) << written.constData();
    EXPECT_EQ(*back, r.rule);
}

TEST_P(IcsRule, LibicalExpandsTheSameDates)
{
    const Row &r = GetParam();
    ASSERT_TRUE(icalrecurrencetype_rscale_is_supported());
    const DayNumber last = r.begin + 3660; // ten years
    std::vector<DayNumber> ours;
    for (const Occurrence &o : Occurrences(r.rule, r.begin, r.begin, last))
        ours.push_back(o.Begin);
    const std::vector<DayNumber> theirs = LibicalDates(RuleToRrule(r.rule, r.begin), r.begin, last);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        // libical 3.0 with ICU places the lunar new years of 2027 and 2030 a day
        // off the published ones (6 February 2027 and 3 February 2030, Hong Kong
        // Observatory; new moons near midnight, China time), so the eve of those
        // years differs by that day. No other date may.
        const CivilDate d = DecodeDate(ours[i]);
        const bool knownDeviation = (d.year == 2027 || d.year == 2030) && d.month == 2 && d.day <= 6
            && (r.rule.Kind == K::YearlyLunar || r.rule.Kind == K::MonthlyLunar);
        if (knownDeviation)
            EXPECT_NEAR(std::fabs(ours[i] - theirs[i]), 1.0, 1e-6) << i;
        else
            EXPECT_NEAR(ours[i], theirs[i], 1e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, IcsRule, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

TEST(IcsRuleRead, RulesTheCalendarHasNotAreExpandedInstead)
{
    struct Case {
        const char *rrule;
        DayNumber begin;
    };
    const Case cases[] = {
        {"FREQ=MONTHLY", At(2024, 1, 31)},                      // skips short months: not our monthly
        {"FREQ=YEARLY", At(2024, 2, 29)},                       // every fourth year only
        {"FREQ=MONTHLY;BYDAY=2MO", At(2024, 1, 8)},             // the second Monday
        {"FREQ=HOURLY", At(2024, 1, 8)},
        {"FREQ=WEEKLY;BYHOUR=9,17", At(2024, 1, 8)},
        {"RSCALE=CHINESE;FREQ=YEARLY;BYMONTHDAY=30", At(2024, 2, 9)}, // no SKIP: only long months
        {"RSCALE=CHINESE;FREQ=YEARLY", At(2020, 5, 23)},        // a leap month, no BYMONTH
        {"RSCALE=HEBREW;FREQ=YEARLY", At(2024, 1, 8)},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(RuleFromRrule(icalrecurrencetype_from_string(c.rrule), c.begin, 0).has_value()) << c.rrule;
}

TEST(IcsRuleRead, FileWithLunarRuleGivesOneRepeatingPlan)
{
    const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:birthday@example.org\r\nDTSTAMP:20240101T000000Z\r\n"
                            "DTSTART:20200523T080000\r\nSUMMARY:Grandmother\r\n"
                            "RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=1;SKIP=BACKWARD\r\n"
                            "EXDATE:20220501T080000\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\nUID:second-monday@example.org\r\nDTSTAMP:20240101T000000Z\r\n"
                            "DTSTART:20240108T090000\r\nSUMMARY:Second Monday\r\n"
                            "RRULE:FREQ=MONTHLY;BYDAY=2MO;COUNT=3\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const IcsDocument doc = IcsDocument::Parse(file);
    ASSERT_EQ(doc.error(), IcsError::None);
    const IncomingItems items = doc.items({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    ASSERT_EQ(items.plans.size(), 4u); // the birthday once, the second Mondays expanded
    const IncomingPlan &birthday = items.plans[0];
    EXPECT_EQ(birthday.plan.Title.text(), QStringLiteral("Grandmother"));
    EXPECT_DOUBLE_EQ(birthday.plan.BeginDate, At(2020, 5, 23));
    ASSERT_TRUE(birthday.repeat.has_value());
    EXPECT_EQ(birthday.repeat->rule, (RepeatRule{K::YearlyLunar, 1, 0, 0, 0}));
    EXPECT_EQ(birthday.repeat->excludedDays, (std::vector<int>{static_cast<int>(EncodeDate(2022, 5, 1))}));
    for (size_t i = 1; i < items.plans.size(); ++i)
        EXPECT_FALSE(items.plans[i].repeat.has_value());
}

TEST(IcsRuleWrite, RepeatingPlanIsWrittenOnceWithItsRuleAndExdates)
{
    PlanRecord plan;
    plan.ID = 7;
    plan.BeginDate = At(2020, 5, 23);
    plan.Title = QStringLiteral("Grandmother");
    RepeatingPlan repeat;
    repeat.Plan = plan;
    repeat.Rule = {K::YearlyLunar, 1, 0, 0, 0};
    repeat.Changes = {{static_cast<int>(EncodeDate(2022, 5, 1)), true, 0, 0},
                      {static_cast<int>(EncodeDate(2023, 5, 19)), false, 0, 2}}; // a status only: no EXDATE
    const QByteArray text = WritePlansIcs({plan}, QStringLiteral("tag"), QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC),
                                          {{7, repeat}});
    const QByteArray unfolded = QByteArray(text).replace("\r\n ", "");
    EXPECT_EQ(unfolded.count("BEGIN:VTODO"), 1);
    EXPECT_TRUE(unfolded.contains("RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTHDAY=1;BYMONTH=4;SKIP=BACKWARD\r\n"))
        << text.constData();
    EXPECT_TRUE(unfolded.contains("EXDATE;TZID=Europe/Berlin:20220501T080000\r\n")) << text.constData();
    EXPECT_EQ(unfolded.count("EXDATE"), 1);
    // Read back: the same rule and the excluded day.
    const IncomingItems items = IcsDocument::Parse(text).items({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    ASSERT_EQ(items.plans.size(), 1u);
    ASSERT_TRUE(items.plans[0].repeat.has_value());
    EXPECT_EQ(items.plans[0].repeat->rule, repeat.Rule);
    EXPECT_EQ(items.plans[0].repeat->excludedDays, (std::vector<int>{static_cast<int>(EncodeDate(2022, 5, 1))}));
}

} // namespace
