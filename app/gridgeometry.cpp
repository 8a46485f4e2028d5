#include "app/gridgeometry.h"

#include <cmath>

namespace vostrel {

namespace {

// Cell panels were laid out column by column in the designer, so their names do
// not follow the cell numbers; other code finds cells by their list, not the panel.
// clang-format off
inline constexpr std::array<const char *, kCellCount> kPanelNames = {
    "p1", "p2", "p3", "p4", "p5", "p6", "p7",
    "suiImagePanel9",  "suiImagePanel14", "suiImagePanel19", "suiImagePanel24", "suiImagePanel29", "suiImagePanel34", "suiImagePanel39",
    "suiImagePanel10", "suiImagePanel15", "suiImagePanel20", "suiImagePanel25", "suiImagePanel30", "suiImagePanel35", "suiImagePanel40",
    "suiImagePanel11", "suiImagePanel16", "suiImagePanel21", "suiImagePanel26", "suiImagePanel31", "suiImagePanel36", "suiImagePanel41",
    "suiImagePanel12", "suiImagePanel17", "suiImagePanel22", "suiImagePanel27", "suiImagePanel32", "suiImagePanel37", "suiImagePanel42",
    "suiImagePanel13", "suiImagePanel18",
};
// clang-format on

} // namespace

int RoundHalfEven(double value)
{
    // std::nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(value));
}

GridMetrics ComputeGridMetrics(int windowWidth, int windowHeight, int headerHeight)
{
    GridMetrics m;
    m.columnWidth = RoundHalfEven((windowWidth - 7) / 7.0);
    m.cellHeight = RoundHalfEven((windowHeight - headerHeight - 20) / 6.0);
    return m;
}

int CellRow(int cell) { return (cell - 1) / 7; }
int CellColumn(int cell) { return (cell - 1) % 7; }

int CellTag(int cell)
{
    const int c = CellColumn(cell);
    return c == 0 || c == 6 ? kWeekendTag : kWeekdayTag;
}

const char *CellPanelName(int cell)
{
    if (cell < 1 || cell > kCellCount)
        return "";
    return kPanelNames[static_cast<size_t>(cell - 1)];
}

CellRect CellGeometry(int cell, const GridMetrics &m, int headerHeight)
{
    return {m.columnWidth * CellColumn(cell), headerHeight + m.cellHeight * CellRow(cell),
            m.columnWidth, m.cellHeight};
}

CellRect HeaderGeometry(int column, const GridMetrics &m, int headerHeight)
{
    return {m.columnWidth * (column - 1), 4, m.columnWidth, headerHeight};
}

CellRect HintPanelGeometry(const GridMetrics &m, int headerHeight)
{
    const CellRect last = CellGeometry(kCellCount, m, headerHeight);
    return {m.columnWidth + last.left, last.top, 5 * m.columnWidth, last.height};
}

} // namespace vostrel
