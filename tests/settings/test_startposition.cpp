#include "settings/startposition.h"

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

using namespace vostrel;

// Screen 1920 x 1080, designed form 736 x 580: top must lie in (-290, 1050), left in
// (-368, 1890).
TEST(StartupPosition, RestoredOnlyWhenEnoughStaysOnScreen)
{
    struct Row {
        const char *top;
        const char *left;
        bool restored;
        int x, y;
    };
    const Row rows[] = {
        {"-200", "10", true, 10, -200},   // -200 > -290
        {"-300", "10", false, 0, 0},      // -300 <= -290
        {"-290", "10", false, 0, 0},      // the bound itself is out
        {"-289", "10", true, 10, -289},
        {"10", "1890", false, 0, 0},      // screen width - 30 is out
        {"10", "1889", true, 1889, 10},   // one less is in
        {"1050", "0", false, 0, 0},
        {"1049", "0", true, 0, 1049},
        {"10", "-367", true, -367, 10},
        {"10", "-368", false, 0, 0},
        {"", "", true, 0, 0},             // empty counts as "0"
        {"abc", "500", true, 0, 0},       // bad top: both 0
        {"100", "abc", true, 0, 100},     // bad left: left 0
        {"$20", "  7", true, 7, 32},      // integer texts as the settings read them
    };
    for (const Row &row : rows) {
        const auto pos = StartupPosition(QLatin1String(row.top), QLatin1String(row.left),
                                         QSize(1920, 1080));
        SCOPED_TRACE(std::string(row.top) + " / " + row.left);
        ASSERT_EQ(pos.has_value(), row.restored);
        if (row.restored) {
            EXPECT_EQ(*pos, QPoint(row.x, row.y));
        }
    }
}

TEST(StartupPosition, HalvesAreRealNumbers)
{
    // An odd height of 581: -290 > -290.5 is restored, as it would not be with an
    // integer half.
    EXPECT_TRUE(StartupPosition(QStringLiteral("-290"), QStringLiteral("0"), QSize(1920, 1080),
                                QSize(736, 581))
                    .has_value());
}
