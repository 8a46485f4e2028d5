// Size and place limits of the main window, as pure arithmetic.
#include "app/gridgeometry.h"
#include "app/windowbounds.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vostrel;

TEST(WindowBounds, MinimumKeepsTheMinimumCellAfterTheGridArithmetic)
{
    const GridMetrics m = ComputeGridMetrics(kMinimumWindowSize.width(), kMinimumWindowSize.height(),
                                             kHeaderStripHeight);
    EXPECT_EQ(m.columnWidth, kMinimumCellWidth);
    EXPECT_EQ(m.cellHeight, kMinimumCellHeight);
    // The first-start size is above it, so that a default is never raised.
    EXPECT_LE(kMinimumWindowSize.width(), kDefaultWidth);
    EXPECT_LE(kMinimumWindowSize.height(), kDefaultHeight);
}

TEST(WindowBounds, SizeWithinMinimumAndScreens)
{
    const QSize min = kMinimumWindowSize;
    const QSize screens(1280, 800);
    struct Row {
        const char *what;
        QSize wanted, expected;
    };
    const Row rows[] = {
        {"stored zero", {0, 0}, min},
        {"negative", {-5, -100000}, min},
        {"one below the minimum", {min.width() - 1, min.height() - 1}, min},
        {"the minimum itself", min, min},
        {"the default", {317, 291}, {317, 291}},
        {"width of 100000 (hand-edited)", {100000, 291}, {1280, 291}},
        {"the slider's 2000 by 2000", {2000, 2000}, {1280, 800}},
        {"the largest int", {INT_MAX, INT_MIN}, {1280, min.height()}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(BoundedWindowSize(r.wanted, screens), r.expected) << r.what;
    // Screens smaller than the minimum still leave a usable window.
    EXPECT_EQ(BoundedWindowSize({50, 50}, {100, 100}), min);
}

TEST(WindowBounds, PlaceOffEveryScreenGoesToThePrimary)
{
    const QRect primary(0, 0, 1280, 800);
    const QRect right(1280, 0, 1920, 1080); // a second monitor to the right
    const QList<QRect> both{primary, right};
    struct Row {
        const char *what;
        QRect window;
        QList<QRect> screens;
        QPoint expected;
    };
    const Row rows[] = {
        {"inside the primary", {100, 50, 317, 291}, both, {100, 50}},
        {"on the second monitor", {2000, 300, 317, 291}, both, {2000, 300}},
        {"second monitor unplugged", {2000, 300, 317, 291}, {primary}, {0, 0}},
        {"far below", {0, 5000, 317, 291}, both, {0, 0}},
        {"30 by 30 left at the top left", {-287, -261, 317, 291}, both, {-287, -261}},
        {"29 pixels left at the left", {-288, 0, 317, 291}, both, {0, 0}},
        {"2 pixels left at the top", {0, -289, 317, 291}, both, {0, 0}},
        {"30 pixels at the bottom right", {1250, 770, 317, 291}, {primary}, {1250, 770}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(PlacedOnScreens(r.window, r.screens, primary), r.expected) << r.what;
    // The primary monitor need not start at the origin.
    EXPECT_EQ(PlacedOnScreens({-5000, 0, 317, 291}, {right}, right), right.topLeft());
}
