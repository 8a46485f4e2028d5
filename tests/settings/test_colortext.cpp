#include "settings/apperror.h"
#include "settings/colortext.h"

#include <QPalette>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

#include <array>

using namespace vostrel;

namespace {

struct NameRow {
    const char *name;
    ColorValue value;
};

// The standard colour identifiers of the settings' colour text, written out again
// here so that a slip in the program's table shows up as a difference.
// clang-format off
constexpr std::array<NameRow, 52> names{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0}, {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E}, {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011}, {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018}, {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B}, {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D}, {"clMenuBar", 0xFF00001E},
}};
// clang-format on

} // namespace

TEST(ColorText, EveryNameIsWrittenAndReadInAnyCase)
{
    for (const NameRow &row : names) {
        const QString name = QLatin1String(row.name);
        EXPECT_EQ(ColorToString(row.value), name);
        EXPECT_EQ(StringToColor(name), row.value) << row.name;
        EXPECT_EQ(StringToColor(name.toLower()), row.value) << row.name;
        EXPECT_EQ(StringToColor(name.toUpper()), row.value) << row.name;
    }
}

TEST(ColorText, ValuesWithoutANameAreDollarAndEightDigits)
{
    EXPECT_EQ(ColorToString(0x123456), QStringLiteral("$00123456"));
    EXPECT_EQ(ColorToString(0xFF8000), QStringLiteral("$00FF8000"));
    EXPECT_EQ(ColorToString(0xABCDEF), QStringLiteral("$00ABCDEF"));
    EXPECT_EQ(ColorToString(0xFF000019), QStringLiteral("$FF000019")); // index 25 has no name
    EXPECT_EQ(ColorToString(0xFFFFFFFF), QStringLiteral("$FFFFFFFF"));
}

TEST(ColorText, NumbersReadInDecimalOrDollarHex)
{
    struct Row {
        const char *text;
        ColorValue value;
    };
    const Row rows[] = {
        {"255", 0x0000FF},           {"$00FF8000", 0xFF8000},  {"$ff8000", 0xFF8000},
        {"16744448", 0xFF8000},      {"-1", 0xFFFFFFFF},       {"$FF000005", 0xFF000005},
        {"  42", 42},                {"+7", 7},                {"$FFFFFFFF", 0xFFFFFFFF},
    };
    for (const Row &row : rows)
        EXPECT_EQ(StringToColor(QLatin1String(row.text)), row.value) << row.text;
    // Whatever is written reads back as the same value.
    for (ColorValue v : {0x0u, 0x123456u, 0xFF8000u, 0xFF000019u, 0x80000000u, 0xFFFFFFFFu})
        EXPECT_EQ(StringToColor(ColorToString(v)), v);
}

TEST(ColorText, AnythingElseIsAConversionError)
{
    for (const char *text : {"xyz", "", "clRedd", "12 ", "$", "$12345678 9", "4294967296",
                             "$100000000", "cl Red", "1e3"}) {
        try {
            StringToColor(QString::fromUtf8(text));
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const AppError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

TEST(ColorText, ColourValuesBecomeScreenColours)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::Window, QColor(7, 8, 9));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(10, 11, 12));

    EXPECT_EQ(ColorToQColor(0xFF8000, palette), QColor(0, 128, 255)); // red in the low byte
    EXPECT_EQ(ColorToQColor(clRed, palette), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(SystemColor(5), palette), QColor(1, 2, 3));  // clWindow
    EXPECT_EQ(ColorToQColor(SystemColor(13), palette), QColor(4, 5, 6)); // clHighlight
    EXPECT_EQ(ColorToQColor(SystemColor(17), palette), QColor(10, 11, 12)); // clGrayText
    EXPECT_EQ(ColorToQColor(SystemColor(25), palette), QColor(Qt::black));  // unused index
    EXPECT_EQ(ColorToQColor(clNone, palette).alpha(), 0);
    EXPECT_EQ(ColorToQColor(clDefault, palette), QColor(7, 8, 9));
    EXPECT_EQ(QColorToColor(QColor(0, 128, 255)), 0xFF8000u);
}
