// Every solar term 1900..2100 against the moments that tests/calendar/
// solarterm_apparent.py writes (ctest runs it first, see CMakeLists.txt):
//
//   test_solarterm_sweep meeus FILE  the same published series coded again in
//                                    Python: moments agree to well under a second;
//   test_solarterm_sweep erfa FILE   ERFA's IAU 2006/2000A model: moments agree to
//                                    within the abridged series' accuracy, and every
//                                    term falls on the same day.
//
// Prints the largest differences it found.

#include "calendar/solarterms.h"
#include "calendar/sunposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

using namespace vostrel;

namespace {

std::string g_mode;
std::string g_file;

constexpr double kSecondsPerDay = 86400.0;

struct Reference {
    int year = 0, term = 0;
    double jde = 0, local = 0;
};

TEST(SolarTermSweep, EveryTerm1900To2100)
{
    std::ifstream in(g_file);
    ASSERT_TRUE(in) << "cannot read " << g_file;
    // The same model must agree to rounding; another model to the abridged series'
    // error, some twenty seconds at most over these two centuries.
    const double limit = g_mode == "meeus" ? 0.5 : 30.0;

    Reference r;
    int count = 0, meanDayOff = 0;
    double worst = 0, sum = 0;
    std::string worstAt;
    while (in >> r.year >> r.term >> r.jde >> r.local) {
        ++count;
        const DayNumber moment = ApparentSolarTermMoment(r.year, r.term);
        const double diff = (moment - r.local) * kSecondsPerDay;
        sum += diff;
        if (std::fabs(diff) > std::fabs(worst)) {
            worst = diff;
            worstAt = std::to_string(r.year) + " term " + std::to_string(r.term);
        }
        EXPECT_LT(std::fabs(diff), limit) << r.year << " term " << r.term;

        // The day the reference puts the term on is the day this program names it.
        const DayNumber day = std::floor(r.local);
        EXPECT_EQ(SolarTermOfDay(day), r.term) << r.year << " term " << r.term;
        if (std::trunc(SolarTermMoment(r.year, r.term)) != day)
            ++meanDayOff;
    }
    EXPECT_EQ(count, 201 * 24);
    std::printf("%s: %d terms, largest difference %.3f s (%s), mean %.3f s; "
                "the mean-year formula puts %d of them on another day\n",
                g_mode.c_str(), count, worst, worstAt.c_str(), count ? sum / count : 0.0, meanDayOff);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s meeus|erfa MOMENTS_FILE\n", argv[0]);
        return 2;
    }
    g_mode = argv[1];
    g_file = argv[2];
    return RUN_ALL_TESTS();
}
