// Column widths of exported sheets; compiled into the forms library and into the
// spreadsheet writer's module (forms/xlsxworkbook.cpp), which both use them.
#include "forms/xlsxexport.h"

#include <algorithm>

namespace vostrel {

namespace {

// Column fitting. At 96 dpi a 9-point 宋体 glyph is 12 pixels wide, half that for
// narrow characters; the sheet's width unit is the 7-pixel digit of its default
// 11-point font, with 5 pixels of cell margin included in every width.
constexpr int kNarrowGlyphPixels = 6;
constexpr int kFitMarginPixels = 8;
constexpr double kUnitPixels = 7.0;
constexpr double kCellPaddingPixels = 5.0;
constexpr double kMaxColumnWidth = 255.0;

// Unicode East Asian Wide and Fullwidth blocks (UAX #11), coarse-grained.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int DisplayUnits(const QString &line)
{
    int units = 0;
    for (char32_t c : line.toUcs4())
        units += IsWide(c) ? 2 : 1;
    return units;
}

} // namespace

double FittedColumnWidth(const QStringList &texts)
{
    int units = 0;
    for (const QString &text : texts)
        for (const QString &line : text.split(u'\n'))
            units = std::max(units, DisplayUnits(line));
    if (units == 0)
        return 0;
    const double pixels = units * kNarrowGlyphPixels + kFitMarginPixels;
    return std::min(kMaxColumnWidth, (pixels - kCellPaddingPixels) / kUnitPixels);
}

} // namespace vostrel
