#include "calendar/solartermdays.h"
#include "calendar/solarterms.h"
#include "calendar/sunposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace vostrel;

namespace {

constexpr double kSecondsPerDay = 86400.0;

TEST(SunPosition, MeeusExample25b)
{
    // J. Meeus, Astronomical Algorithms, 2nd ed., example 25.b: 1992 October 13.0 TD.
    const double jde = 2448908.5;
    const HeliocentricPosition earth = EarthHeliocentric(jde);
    EXPECT_NEAR(earth.longitude, -43.63484796, 1e-8);
    EXPECT_NEAR(earth.radius, 0.99760775, 1e-8);
    // Apparent longitude 199°54'21.818".
    EXPECT_NEAR(SunApparentLongitude(jde), 199 + 54 / 60.0 + 21.818 / 3600.0, 0.001 / 3600.0);
}

TEST(SunPosition, MeeusExample22a)
{
    // Example 22.a: 1987 April 10, 0h TD, nutation in longitude -3.788".
    EXPECT_NEAR(NutationInLongitude(2446895.5) * 3600.0, -3.788, 0.0005);
}

TEST(SunPosition, LongitudeAlwaysInRange)
{
    // The longitude wraps at 0°: around the March equinox it must not go negative.
    for (double jde = 2460389.0; jde < 2460391.0; jde += 0.01) {
        const double lambda = SunApparentLongitude(jde);
        EXPECT_GE(lambda, 0.0);
        EXPECT_LT(lambda, 360.0);
    }
}

TEST(DeltaT, PublishedPolynomials)
{
    // Espenak and Meeus (2006): each polynomial's constant term is its value at its
    // own origin year; 2100 by the 2050..2150 branch.
    struct Row { double year, seconds; };
    const Row rows[] = {
        {1900, -2.79}, {1920, 21.20}, {1950, 29.07}, {1975, 45.45}, {2000, 63.86},
        {2100, -20 + 32 * 2.8 * 2.8 - 0.5628 * 50},
        {1000, 1574.2}, {0, 10583.6},
    };
    for (const Row &r : rows)
        EXPECT_NEAR(DeltaTSeconds(r.year), r.seconds, 1e-9) << r.year;
}

TEST(DeltaT, NoJumpWhereThePolynomialsMeet)
{
    // A wrongly typed coefficient shows as a jump at a branch boundary; the published
    // polynomials meet within a second or so from 1600 on.
    const double boundaries[] = {1600, 1700, 1800, 1860, 1900, 1920, 1941, 1961, 1986, 2005, 2050, 2150};
    for (double y : boundaries)
        EXPECT_NEAR(DeltaTSeconds(y - 1e-9), DeltaTSeconds(y), 1.5) << y;
    // The two ancient branches join within ten seconds at 500.
    EXPECT_NEAR(DeltaTSeconds(500 - 1e-9), DeltaTSeconds(500), 10.0);
}

struct Moment {
    int year, term, month, day, hour, minute;
};

// Seconds between the computed moment of a term and a moment given in UTC.
double secondsFrom(const Moment &utc)
{
    const DayNumber computed = ApparentSolarTermMoment(utc.year, utc.term);
    const DayNumber published = EncodeDate(utc.year, utc.month, utc.day)
        + (utc.hour * 60 + utc.minute) / 1440.0 + 8.0 / 24.0;
    return (computed - published) * kSecondsPerDay;
}

TEST(ApparentSolarTermMoment, PublishedSeasons)
{
    // Equinoxes and solstices as the U.S. Naval Observatory publishes them ("Earth's
    // Seasons", in UTC, to the minute), quoted from memory of that table: no copy was
    // at hand when this was written. Rounded to the minute, so the computed moment
    // may lie half a minute either side plus the model's error (35 s at most here).
    // clang-format off
    const Moment rows[] = {
        {2000,  5,  3, 20,  7, 35}, {2000, 11,  6, 21,  1, 48}, {2000, 23, 12, 21, 13, 37},
        {2024,  5,  3, 20,  3,  6}, {2024, 11,  6, 20, 20, 51}, {2024, 17,  9, 22, 12, 44},
        {2025,  5,  3, 20,  9,  1}, {2025, 11,  6, 21,  2, 42}, {2025, 17,  9, 22, 18, 19},
        {2025, 23, 12, 21, 15,  3},
        {2026,  5,  3, 20, 14, 46}, {2026, 11,  6, 21,  8, 24}, {2026, 17,  9, 23,  0,  5},
        {2026, 23, 12, 21, 20, 50},
    };
    // clang-format on
    for (const Moment &m : rows)
        EXPECT_LT(std::fabs(secondsFrom(m)), 60.0) << m.year << " term " << m.term;
}

TEST(ApparentSolarTermMoment, TermOutsideTheYear)
{
    EXPECT_TRUE(std::isnan(ApparentSolarTermMoment(2024, -1)));
    EXPECT_TRUE(std::isnan(ApparentSolarTermMoment(2024, 24)));
}

TEST(ApparentSolarTermMoment, ReachesTheTermsLongitude)
{
    // Back from the civil moment to dynamical time, the Sun stands at the term's
    // longitude to well within an arcsecond.
    for (int year : {1900, 1979, 2024, 2100}) {
        for (int term = 0; term < 24; ++term) {
            const DayNumber local = ApparentSolarTermMoment(year, term);
            const double jdUt = local + kJulianDayOfDayZero - 8.0 / 24.0;
            const double jde = jdUt + DeltaTSeconds(2000.0 + (jdUt - 2451545.0) / 365.2425) / kSecondsPerDay;
            double diff = SunApparentLongitude(jde) - SolarTermLongitude(term);
            diff = std::remainder(diff, 360.0);
            EXPECT_LT(std::fabs(diff) * 3600.0, 0.01) << year << " term " << term;
        }
    }
}

TEST(SolarTermDays, TableMatchesTheComputation)
{
    // The generated table (tools/gen_solarterms) against the live computation.
    for (int year = kFirstTabledTermYear; year <= kLastTabledTermYear; ++year) {
        for (int term = 0; term < 24; ++term) {
            const CivilDate date = DecodeDate(std::trunc(ApparentSolarTermMoment(year, term)));
            ASSERT_EQ(date.year, year);
            ASSERT_EQ(date.month, term / 2 + 1) << year << " term " << term;
            ASSERT_EQ(TabledSolarTermDay(year, term), date.day) << year << " term " << term;
        }
    }
    EXPECT_EQ(TabledSolarTermDay(kFirstTabledTermYear - 1, 0), 0);
    EXPECT_EQ(TabledSolarTermDay(kLastTabledTermYear + 1, 0), 0);
    EXPECT_EQ(TabledSolarTermDay(2024, 24), 0);
}

TEST(SolarTermName, DaysTheMeanFormulaPutsADayOff)
{
    // The day of the Sun's longitude in China Standard Time, against the day of the
    // mean-year moment.
    struct Row { int y, m, d; const char *name; int meanDay; };
    const Row rows[] = {
        {2026, 6, 5, "芒种", 6},   // 15:48 UTC, 23:48 in China; every printed calendar has 5 June
        {2024, 8, 22, "处暑", 23}, // 22:55 in China; the mean moment is past midnight
        {2023, 6, 21, "夏至", 22}, // 22:58
        {2018, 3, 21, "春分", 20}, // 16:15 UTC, 00:15 in China
        {2024, 1, 6, "小寒", 6},   // both agree (04:49 and 02:52)
        {1979, 1, 20, "大寒", 20}, // one second before midnight, and the mean moment on the same day
    };
    for (const Row &r : rows) {
        EXPECT_EQ(SolarTermName(EncodeDate(r.y, r.m, r.d)), r.name) << r.y << '-' << r.m << '-' << r.d;
        const int term = SolarTermOfDay(EncodeDate(r.y, r.m, r.d));
        ASSERT_GE(term, 0);
        EXPECT_EQ(DecodeDate(SolarTermMoment(r.y, term)).day, r.meanDay);
        if (r.meanDay != r.d) {
            EXPECT_EQ(SolarTermName(EncodeDate(r.y, r.m, r.meanDay)), "");
        }
    }
}

TEST(SolarTermName, TermsWithinTwoMinutesOfMidnight)
{
    // Every term 1900..2100 whose moment lies within two minutes of midnight, China
    // Standard Time: the days where sources with another Delta T or theory may
    // disagree. The moment is this program's; in brackets the moment from ERFA
    // (IAU 2006/2000A, tests/calendar/solarterm_apparent.py erfa) with the same
    // Delta T. Both put every one of them on the same day.
    struct Row { int y, m, d, h, min, s; const char *name; };
    // clang-format off
    const Row rows[] = {
        {1911,  5,  7,  0,  0, 27, "立夏"}, // (00:00:16)
        {1917,  5, 21, 23, 58, 37, "小满"}, // (23:58:31)
        {1917, 12,  8,  0,  0, 59, "大雪"}, // (00:00:59)
        {1923,  2, 19, 23, 59, 53, "雨水"}, // (23:59:40)
        {1948,  3,  5, 23, 58,  0, "惊蛰"}, // (23:57:52)
        {1950,  4, 20, 23, 59, 12, "谷雨"}, // (23:59:05)
        {1951, 12, 23,  0,  0,  7, "冬至"}, // (00:00:01)
        {1979,  1, 20, 23, 59, 59, "大寒"}, // (23:59:54)
        {1984,  7, 22, 23, 58, 13, "大暑"}, // (23:58:12)
        {2008,  5, 21,  0,  0, 57, "小满"}, // (00:00:52)
        {2021, 12, 21, 23, 59, 22, "冬至"}, // (23:59:14)
        {2051,  3, 20, 23, 58, 48, "春分"}, // (23:58:55)
        {2084,  3, 19, 23, 59,  0, "春分"}, // (23:59:09)
    };
    // clang-format on
    int listed = 0;
    for (const Row &r : rows) {
        const DayNumber day = EncodeDate(r.y, r.m, r.d);
        EXPECT_EQ(SolarTermName(day), r.name) << r.y << '-' << r.m << '-' << r.d;
        const int term = SolarTermOfDay(day);
        ASSERT_GE(term, 0);
        const double seconds = (ApparentSolarTermMoment(r.y, term) - day) * kSecondsPerDay;
        EXPECT_NEAR(seconds, r.h * 3600 + r.min * 60 + r.s, 1.0) << r.y << ' ' << r.name;
        ++listed;
    }
    // And no other term comes that close.
    int found = 0;
    for (int year = 1900; year <= 2100; ++year) {
        for (int term = 0; term < 24; ++term) {
            const double moment = ApparentSolarTermMoment(year, term);
            const double fromMidnight = (moment - std::floor(moment)) * kSecondsPerDay;
            if (fromMidnight <= 120.0 || fromMidnight >= kSecondsPerDay - 120.0)
                ++found;
        }
    }
    EXPECT_EQ(found, listed);
}

TEST(SolarTermName, OutsideTheTable)
{
    // Computed on the fly: each year still has its 24 term days, in order.
    for (int year : {1899, 1801, 2101, 2500}) {
        int count = 0;
        int last = -1;
        for (DayNumber d = EncodeDate(year, 1, 1); d <= EncodeDate(year, 12, 31); ++d) {
            const int term = SolarTermOfDay(d);
            if (term < 0)
                continue;
            EXPECT_EQ(term, last + 1) << year;
            last = term;
            ++count;
        }
        EXPECT_EQ(count, 24) << year;
    }
}

} // namespace
