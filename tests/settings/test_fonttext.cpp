#include "settings/fonttext.h"

#include <QFont>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

QFont makeFont(const QString &family, int size, bool bold = false, bool italic = false,
               bool underline = false, bool strikeOut = false)
{
    QFont f(family, size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

struct Style {
    bool bold, italic, underline, strikeOut;
};

Style styleOf(const QFont &f) { return {f.bold(), f.italic(), f.underline(), f.strikeOut()}; }

void expectStyle(const QFont &f, Style s)
{
    EXPECT_EQ(f.bold(), s.bold);
    EXPECT_EQ(f.italic(), s.italic);
    EXPECT_EQ(f.underline(), s.underline);
    EXPECT_EQ(f.strikeOut(), s.strikeOut);
}

} // namespace

TEST(FontText, PlainSongTiNineRoundTrip)
{
    const QString text = FontToText(makeFont(QStringLiteral("宋体"), 9));
    EXPECT_EQ(text, QStringLiteral("\"宋体\", 9, []"));

    QFont f = makeFont(QStringLiteral("Courier"), 20, true, true, true, true);
    TextToFont(text, f);
    EXPECT_EQ(f.family(), QStringLiteral("宋体"));
    EXPECT_EQ(f.pointSize(), 9);
    expectStyle(f, {false, false, false, false});
}

TEST(FontText, MarksInOrderAndOptionalColour)
{
    const QFont f = makeFont(QStringLiteral("Tahoma"), 10, true, true);
    EXPECT_EQ(FontToText(f), QStringLiteral("\"Tahoma\", 10, [~`]"));
    EXPECT_EQ(FontToText(f, true, clRed), QStringLiteral("\"Tahoma\", 10, [~`], [clRed]"));
    EXPECT_EQ(FontToText(makeFont(QStringLiteral("A"), 8, true, true, true, true)),
              QStringLiteral("\"A\", 8, [~`@!]"));
    EXPECT_EQ(FontToText(makeFont(QStringLiteral("A"), 8), true, 0x123456),
              QStringLiteral("\"A\", 8, [], [$00123456]"));
    // Found by fuzzing: a "%1" in the name is no placeholder.
    EXPECT_EQ(FontToText(makeFont(QStringLiteral("x%1%2"), 8)), QStringLiteral("\"x%1%2\", 8, []"));
}

TEST(FontText, EveryStyleRoundTripsWithAndWithoutColour)
{
    for (int bits = 0; bits < 16; ++bits) {
        const QFont in = makeFont(QStringLiteral("DejaVu Sans"), 11 + bits, bits & 1, bits & 2,
                                  bits & 4, bits & 8);
        for (bool withColour : {false, true}) {
            QFont out = makeFont(QStringLiteral("X"), 5, !(bits & 1), !(bits & 2));
            ColorValue colour = clBlack;
            TextToFont(FontToText(in, withColour, 0xFF8000), out, withColour, &colour);
            EXPECT_EQ(out.family(), in.family());
            EXPECT_EQ(out.pointSize(), in.pointSize());
            expectStyle(out, styleOf(in));
            EXPECT_EQ(colour, withColour ? 0xFF8000u : clBlack);
        }
    }
}

// Rows: text, whether the colour part is read, then the font that results from
// a start of "Times", 20, italic and the colour that results from clBlack.
TEST(FontText, PositionalParseStopsWhereItCannotGoOn)
{
    struct Row {
        const char *text;
        bool withColour;
        const char *family;
        int size;
        Style style;
        ColorValue colour;
    };
    const Row rows[] = {
        // Bold and underline from "~@".
        {"\"Arial\", 12, [~@]", false, "Arial", 12, {true, false, true, false}, clBlack},
        // A size of "x" stops after the name: size and style stay.
        {"\"Arial\", x, []", false, "Arial", 20, {false, true, false, false}, clBlack},
        // No comma at all: nothing changes.
        {"Arial", false, "Times", 20, {false, true, false, false}, clBlack},
        // No comma after the size: the name is set, then the parse stops.
        {"\"Arial\", 12", false, "Arial", 20, {false, true, false, false}, clBlack},
        // No marks part: the style is cleared.
        {"\"Arial\", 12,", false, "Arial", 12, {false, false, false, false}, clBlack},
        // The colour part unread: its "]" joins the marks, harmlessly.
        {"\"Arial\", 12, [!], [clRed]", false, "Arial", 12, {false, false, false, true}, clBlack},
        {"\"Arial\", 12, [!], [clRed]", true, "Arial", 12, {false, false, false, true}, clRed},
        {"\"Arial\", 12, [`], [$00FF8000]", true, "Arial", 12, {false, true, false, false}, 0xFF8000},
        // A colour that denotes nothing stops before the style is set.
        {"\"Arial\", 12, [~], [xyz]", true, "Arial", 12, {false, true, false, false}, clBlack},
        // Colour wanted but none there: the empty text is no colour.
        {"\"Arial\", 12, [~]", true, "Arial", 12, {false, true, false, false}, clBlack},
        // Sizes are integer texts: hex after "$" is one.
        {"\"Arial\", $10, []", false, "Arial", 16, {false, false, false, false}, clBlack},
        // Name characters 2 .. comma - 2: an unquoted name loses its first and last letters.
        {"Arial, 12, []", false, "ria", 12, {false, false, false, false}, clBlack},
        {",", false, "", 20, {false, true, false, false}, clBlack},
    };
    for (const Row &row : rows) {
        QFont f = makeFont(QStringLiteral("Times"), 20, false, true);
        ColorValue colour = clBlack;
        TextToFont(QString::fromUtf8(row.text), f, row.withColour, &colour);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(f.family(), QString::fromUtf8(row.family));
        EXPECT_EQ(f.pointSize(), row.size);
        expectStyle(f, row.style);
        EXPECT_EQ(colour, row.colour);
    }
}

TEST(FontText, NameWithACommaIsCutAtTheComma)
{
    // QFont itself takes a comma as a separator of family names, so such a name only
    // arrives as text, for example edited by hand.
    QFont back = makeFont(QStringLiteral("Times"), 20, true);
    TextToFont(QStringLiteral("\"Arial,Bold\", 9, []"), back);
    // The first comma is at position 7, so the name is characters 2..5; the size part
    // then reads 'old"' and the parse stops.
    EXPECT_EQ(back.family(), QStringLiteral("Aria"));
    EXPECT_EQ(back.pointSize(), 20);
    EXPECT_TRUE(back.bold());
}

TEST(FontText, SizeOfZeroOrBelowLeavesTheSize)
{
    QFont f = makeFont(QStringLiteral("Times"), 20);
    TextToFont(QStringLiteral("\"Arial\", 0, [~]"), f);
    EXPECT_EQ(f.pointSize(), 20);
    EXPECT_TRUE(f.bold());
    TextToFont(QStringLiteral("\"Arial\", -12, []"), f);
    EXPECT_EQ(f.pointSize(), 20);
    EXPECT_FALSE(f.bold());
}

TEST(FontText, PixelSizedFontIsWrittenInPoints)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16); // 12 points at 96 pixels per inch
    EXPECT_EQ(FontToText(f), QStringLiteral("\"Arial\", 12, []"));
}
