#pragma once
// Geometry of the month grid: 37 day cells under seven weekday headers, with the
// bottom information panel in the last row. Pure arithmetic, no widgets.

#include <array>

namespace vostrel {

inline constexpr int kCellCount = 37;
inline constexpr int kWeekendTag = 10;
inline constexpr int kWeekdayTag = 5;
inline constexpr int kDesignedWidth = 736;
inline constexpr int kDesignedHeight = 580;
inline constexpr int kDefaultWidth = 317;
inline constexpr int kDefaultHeight = 291;
inline constexpr int kHeaderStripHeight = 41;

// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double value);

struct GridMetrics {
    int columnWidth = 0; // W
    int cellHeight = 0;  // H
};

GridMetrics ComputeGridMetrics(int windowWidth, int windowHeight, int headerHeight);

struct CellRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CellRect &o) const
    {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

// Row 0..5 and column 0..6 (0 = Sunday) of cell 1..37.
int CellRow(int cell);
int CellColumn(int cell);
// Weekend cells carry tag 10, the others 5.
int CellTag(int cell);
// Name of the panel that holds cell n ("p1".."p7", "suiImagePanel9".. in column order).
const char *CellPanelName(int cell);

CellRect CellGeometry(int cell, const GridMetrics &m, int headerHeight);
CellRect HeaderGeometry(int column, const GridMetrics &m, int headerHeight); // column 1..7
CellRect HintPanelGeometry(const GridMetrics &m, int headerHeight);

// Cell of day d of a month whose first day falls on weekday w (1 = Sunday).
inline int CellOfDay(int firstWeekday, int day) { return firstWeekday + day - 1; }

} // namespace vostrel
