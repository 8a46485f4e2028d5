#pragma once
// Every stored setting, defined once: its value name, its default and how its text
// reads and writes. All live under SettingsKey. The store file is read once and kept
// (again only when it changed on disk), so a setting read is always the one last
// written.

#include "settings/colortext.h"

#include <QFont>
#include <QString>

namespace vostrel {

// The colour of valueName, or defaultColor when it is empty. Throws AppError when
// the text denotes no colour, or when the value is not a string.
ColorValue ReadColorSetting(const QString &valueName, ColorValue defaultColor);

// Applies the font text of valueName (without colour) to font when it is not empty;
// returns font.
QFont &ReadFontSetting(const QString &valueName, QFont &font);

// "1"/"0" flags. Those that default to on are off only for exactly "0"; the others are
// on only for exactly "1".
struct FlagKey {
    const char *name;
    bool defaultOn;
    bool read() const;
    void write(bool on) const;
};

// Decimal integers; empty reads as the default, other non-integers throw AppError.
struct IntKey {
    const char *name;
    int defaultValue;
    QString readText() const;
    int read() const;
    void write(int value) const;
};

struct ColorKey {
    const char *name;
    ColorValue defaultValue;
    ColorValue read() const;
    void write(ColorValue value) const;
};

// A font without its colour. When empty, the font passed in stays as it is.
struct FontKey {
    const char *name;
    QFont &read(QFont &font) const;
    void write(const QFont &font) const;
};

// A text of at most maxBytes UTF-8 bytes (cut at a character boundary).
struct TextKey {
    const char *name;
    const char *defaultValue;
    int maxBytes;
    QString read() const;
    void write(const QString &value) const;
};

namespace keys {
// clang-format off
// Window position; read through StartupPosition, which forgives bad texts.
inline constexpr IntKey   Top{"Top", 0};
inline constexpr IntKey   Left{"Left", 0};
inline constexpr FontKey  FormFont{"FormFont"};
inline constexpr ColorKey FormColor{"FormColor", 0xFF8000};
inline constexpr ColorKey OverColor{"OverColor", clWhite};
inline constexpr ColorKey DoingColor{"DoingColor", clYellow};
inline constexpr ColorKey WaitColor{"WaitColor", clRed};
inline constexpr ColorKey WeekColor{"WeekColor", clRed};
inline constexpr ColorKey OtherColor{"OtherColor", clWhite};
inline constexpr FlagKey  UnShow{"UnShow", true};
inline constexpr FlagKey  WindowShow{"WindowShow", true};
inline constexpr FlagKey  AlphaBlend{"AlphaBlend", false};
inline constexpr FlagKey  TransparentColor{"TransparentColor", false};
inline constexpr FlagKey  AllScreen{"AllScreen", false};
inline constexpr IntKey   AlphaBlendValue{"AlphaBlendValue", 100};
inline constexpr IntKey   Width{"Width", 317};
inline constexpr IntKey   Height{"Height", 291};
inline constexpr TextKey  Face{"Face", "girl.JPG", 255};
// Start with the session; remembered so that turning it off lasts.
inline constexpr FlagKey  AutoStart{"AutoStart", true};
// How the background picture meets the window: "fitted", "stretched" or "tiled".
inline constexpr TextKey  FaceMode{"FaceMode", "fitted", 16};
// The web search of a plan's text: this address, then the text percent-encoded.
inline constexpr TextKey  SearchAddress{"SearchAddress", "https://duckduckgo.com/?q=", 1000};
// clang-format on
} // namespace keys

// text cut to at most maxBytes UTF-8 bytes, never inside a character.
QString TruncateUtf8(const QString &text, int maxBytes);

} // namespace vostrel
