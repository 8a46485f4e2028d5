#include "app/gridgeometry.h"

#include <gtest/gtest.h>

using namespace vostrel;

TEST(GridGeometry, MetricsRoundHalvesToEven)
{
    struct Row { int w, h, colW, cellH; };
    const Row rows[] = {
        {736, 580, 104, 86}, // 729/7 = 104.14; 519/6 = 86.5 -> 86 (even)
        {317, 291, 44, 38},  // 310/7 = 44.29; 230/6 = 38.33
        {7 + 7 * 10 + 3, 41 + 20 + 6 * 10 + 3, 10, 10}, // 10.43 -> 10; 10.5 -> 10
        {7 + 7 * 11 + 4, 41 + 20 + 6 * 11 + 3, 12, 12}, // 11.57 -> 12; 11.5 -> 12 (even)
    };
    for (const Row &r : rows) {
        const GridMetrics m = ComputeGridMetrics(r.w, r.h, kHeaderStripHeight);
        EXPECT_EQ(m.columnWidth, r.colW) << r.w << 'x' << r.h;
        EXPECT_EQ(m.cellHeight, r.cellH) << r.w << 'x' << r.h;
    }
}

TEST(GridGeometry, CellsRowsColumnsAndTags)
{
    EXPECT_EQ(CellRow(1), 0);
    EXPECT_EQ(CellColumn(1), 0);
    EXPECT_EQ(CellRow(37), 5);
    EXPECT_EQ(CellColumn(37), 1);
    EXPECT_EQ(CellRow(36), 5);
    EXPECT_EQ(CellColumn(36), 0);
    for (int n = 1; n <= kCellCount; ++n) {
        const int c = CellColumn(n);
        EXPECT_EQ(CellTag(n), (c == 0 || c == 6) ? 10 : 5) << n;
    }
    EXPECT_EQ(CellTag(37), 5); // the 31st of a month starting on Saturday is a Monday
    EXPECT_STREQ(CellPanelName(1), "p1");
    EXPECT_STREQ(CellPanelName(8), "suiImagePanel9");
    EXPECT_STREQ(CellPanelName(9), "suiImagePanel14");
    EXPECT_STREQ(CellPanelName(35), "suiImagePanel42");
    EXPECT_STREQ(CellPanelName(37), "suiImagePanel18");
}

TEST(GridGeometry, DefaultSizeLayout)
{
    const GridMetrics m = ComputeGridMetrics(317, 291, kHeaderStripHeight);
    EXPECT_EQ(CellGeometry(1, m, 41), (CellRect{0, 41, 44, 38}));
    EXPECT_EQ(CellGeometry(20, m, 41), (CellRect{5 * 44, 41 + 2 * 38, 44, 38}));
    EXPECT_EQ(HeaderGeometry(7, m, 41), (CellRect{6 * 44, 4, 44, 41}));
    const CellRect hint = HintPanelGeometry(m, 41);
    EXPECT_EQ(hint, (CellRect{88, 41 + 5 * 38, 220, 38}));
}

TEST(GridGeometry, DaysToCells)
{
    // A 31-day month starting on Saturday ends in cell 37; March 2024 starts on a Friday.
    EXPECT_EQ(CellOfDay(7, 1), 7);
    EXPECT_EQ(CellOfDay(7, 31), 37);
    EXPECT_EQ(CellOfDay(6, 15), 20);
    EXPECT_EQ(CellOfDay(1, 28), 28);
}
