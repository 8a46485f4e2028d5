#include "settings/colortext.h"

#include "settings/apperror.h"
#include "settings/intconvert.h"

#include <QGuiApplication>

#include <array>

namespace vostrel {

namespace {

struct NamedColor {
    const char *name;
    ColorValue value;
};

// The framework's standard colour identifiers and their values.
// clang-format off
inline constexpr std::array<NamedColor, 52> namedColors{{
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clNone", clNone}, {"clDefault", clDefault},
    {"clScrollBar",               SystemColor(0)},
    {"clBackground",              SystemColor(1)},
    {"clActiveCaption",           SystemColor(2)},
    {"clInactiveCaption",         SystemColor(3)},
    {"clMenu",                    SystemColor(4)},
    {"clWindow",                  SystemColor(5)},
    {"clWindowFrame",             SystemColor(6)},
    {"clMenuText",                SystemColor(7)},
    {"clWindowText",              SystemColor(8)},
    {"clCaptionText",             SystemColor(9)},
    {"clActiveBorder",            SystemColor(10)},
    {"clInactiveBorder",          SystemColor(11)},
    {"clAppWorkSpace",            SystemColor(12)},
    {"clHighlight",               SystemColor(13)},
    {"clHighlightText",           SystemColor(14)},
    {"clBtnFace",                 SystemColor(15)},
    {"clBtnShadow",               SystemColor(16)},
    {"clGrayText",                SystemColor(17)},
    {"clBtnText",                 SystemColor(18)},
    {"clInactiveCaptionText",     SystemColor(19)},
    {"clBtnHighlight",            SystemColor(20)},
    {"cl3DDkShadow",              SystemColor(21)},
    {"cl3DLight",                 SystemColor(22)},
    {"clInfoText",                SystemColor(23)},
    {"clInfoBk",                  SystemColor(24)},
    {"clHotLight",                SystemColor(26)},
    {"clGradientActiveCaption",   SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clMenuHighlight",           SystemColor(29)},
    {"clMenuBar",                 SystemColor(30)},
}};

struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// System colour index -> the palette role that does the same job in a Qt desktop.
// Our own choice: 3D edges follow Qt's bevel roles (Light > Midlight > Button > Dark >
// Shadow), captions follow the selection colours, menus the window colours.
inline constexpr std::array<SystemRole, 31> systemRoles{{
    {QPalette::Active,   QPalette::Midlight},        // 0 scroll bar
    {QPalette::Active,   QPalette::Dark},            // 1 desktop background
    {QPalette::Active,   QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active,   QPalette::Window},          // 4 menu
    {QPalette::Active,   QPalette::Base},            // 5 window
    {QPalette::Active,   QPalette::Shadow},          // 6 window frame
    {QPalette::Active,   QPalette::WindowText},      // 7 menu text
    {QPalette::Active,   QPalette::Text},            // 8 window text
    {QPalette::Active,   QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active,   QPalette::Window},          // 10 active border
    {QPalette::Inactive, QPalette::Window},          // 11 inactive border
    {QPalette::Active,   QPalette::Mid},             // 12 application workspace
    {QPalette::Active,   QPalette::Highlight},       // 13 highlight
    {QPalette::Active,   QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active,   QPalette::Button},          // 15 button face
    {QPalette::Active,   QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active,   QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active,   QPalette::Light},           // 20 button highlight
    {QPalette::Active,   QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active,   QPalette::Midlight},        // 22 3D light
    {QPalette::Active,   QPalette::ToolTipText},     // 23 info text
    {QPalette::Active,   QPalette::ToolTipBase},     // 24 info background
    {QPalette::Active,   QPalette::NoRole},          // 25 unused index
    {QPalette::Active,   QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active,   QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    {QPalette::Active,   QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active,   QPalette::Window},          // 30 menu bar
}};
// clang-format on

} // namespace

QString ColorToString(ColorValue value)
{
    for (const NamedColor &c : namedColors) {
        if (c.value == value)
            return QLatin1String(c.name);
    }
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

bool TryStringToColor(const QString &text, ColorValue &value)
{
    for (const NamedColor &c : namedColors) {
        if (text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            value = c.value;
            return true;
        }
    }
    int number = 0;
    if (!TryStrToInt(text, number))
        return false;
    value = static_cast<ColorValue>(number);
    return true;
}

ColorValue StringToColor(const QString &text)
{
    ColorValue value = 0;
    if (!TryStringToColor(text, value))
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QColor ColorToQColor(ColorValue value, const QPalette &palette)
{
    if (value == clNone)
        return QColor(Qt::transparent);
    if (value == clDefault)
        return palette.color(QPalette::Active, QPalette::Window);
    // Any value with the top bit set names a system colour by its low byte.
    if (value & 0x80000000u) {
        const ColorValue index = value & 0xFF;
        if (index >= systemRoles.size() || systemRoles[index].role == QPalette::NoRole)
            return QColor(Qt::black);
        return palette.color(systemRoles[index].group, systemRoles[index].role);
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor ColorToQColor(ColorValue value)
{
    return ColorToQColor(value, QGuiApplication::palette());
}

ColorValue QColorToColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return RgbColor(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace vostrel
