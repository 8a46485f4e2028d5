#pragma once
// Colours as the settings keep them: a 32-bit value 0x00BBGGRR (red in the low byte),
// where 0xFF0000nn stands for system colour n, clNone (0x1FFFFFFF) for no colour and
// clDefault (0x20000000) for the control's own default. Written as a standard colour
// name when the value has one, else as "$" and eight upper-case hex digits.

#include <QColor>
#include <QPalette>
#include <QString>

#include <cstdint>

namespace vostrel {

using ColorValue = std::uint32_t;

// clang-format off
inline constexpr ColorValue clBlack      = 0x000000;
inline constexpr ColorValue clMaroon     = 0x000080;
inline constexpr ColorValue clGreen      = 0x008000;
inline constexpr ColorValue clOlive      = 0x008080;
inline constexpr ColorValue clNavy       = 0x800000;
inline constexpr ColorValue clPurple     = 0x800080;
inline constexpr ColorValue clTeal       = 0x808000;
inline constexpr ColorValue clGray       = 0x808080;
inline constexpr ColorValue clSilver     = 0xC0C0C0;
inline constexpr ColorValue clRed        = 0x0000FF;
inline constexpr ColorValue clLime       = 0x00FF00;
inline constexpr ColorValue clYellow     = 0x00FFFF;
inline constexpr ColorValue clBlue       = 0xFF0000;
inline constexpr ColorValue clFuchsia    = 0xFF00FF;
inline constexpr ColorValue clAqua       = 0xFFFF00;
inline constexpr ColorValue clWhite      = 0xFFFFFF;
inline constexpr ColorValue clMoneyGreen = 0xC0DCC0;
inline constexpr ColorValue clSkyBlue    = 0xF0CAA6;
inline constexpr ColorValue clCream      = 0xF0FBFF;
inline constexpr ColorValue clMedGray    = 0xA4A0A0;
inline constexpr ColorValue clNone       = 0x1FFFFFFF;
inline constexpr ColorValue clDefault    = 0x20000000;
// clang-format on

constexpr ColorValue SystemColor(int index)
{
    return 0xFF000000u | static_cast<ColorValue>(index & 0xFF);
}

constexpr ColorValue RgbColor(int red, int green, int blue)
{
    return static_cast<ColorValue>(red & 0xFF) | static_cast<ColorValue>(green & 0xFF) << 8
        | static_cast<ColorValue>(blue & 0xFF) << 16;
}

// The name of a standard colour, or "$" + eight upper-case hex digits.
QString ColorToString(ColorValue value);
// A name (case ignored) or an integer text; false for anything else.
bool TryStringToColor(const QString &text, ColorValue &value);
// As above; throws AppError "'<text>' is not a valid integer value" for anything else.
ColorValue StringToColor(const QString &text);

// What a colour looks like. System colours take the palette role that plays their
// part on this desktop; clNone is transparent and clDefault the palette's window
// colour. Other values take their low 24 bits.
QColor ColorToQColor(ColorValue value, const QPalette &palette);
// The same with the application's palette.
QColor ColorToQColor(ColorValue value);
// The colour value of a plain colour (its alpha is dropped).
ColorValue QColorToColor(const QColor &color);

} // namespace vostrel
