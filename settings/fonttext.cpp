#include "settings/fonttext.h"

#include "settings/intconvert.h"

namespace vostrel {

namespace {

// Characters from..to of s, counting from 1, both ends included; empty when the
// range is empty, clipped to s.
QString chars(const QString &s, int from, int to)
{
    from = qMax(from, 1);
    to = qMin(to, static_cast<int>(s.size()));
    return to < from ? QString() : s.mid(from - 1, to - from + 1);
}

int pointSizeOf(const QFont &font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    // A font sized in pixels: points at the conventional 96 pixels per inch.
    return font.pixelSize() > 0 ? qRound(font.pixelSize() * 72.0 / 96.0) : 0;
}

} // namespace

QString FontToText(const QFont &font, bool withColour, ColorValue colour)
{
    QString marks;
    if (font.bold())
        marks += QLatin1Char('~');
    if (font.italic())
        marks += QLatin1Char('`');
    if (font.underline())
        marks += QLatin1Char('@');
    if (font.strikeOut())
        marks += QLatin1Char('!');
    // One multi-argument arg(): a chained one would expand "%2" inside the name.
    QString text = QStringLiteral("\"%1\", %2, [%3]")
                       .arg(font.family(), QString::number(pointSizeOf(font)), marks);
    if (withColour)
        text += QStringLiteral(", [%1]").arg(ColorToString(colour));
    return text;
}

void TextToFont(const QString &text, QFont &font, bool withColour, ColorValue *colour)
{
    QString rest = text;

    // The name: between the opening quote and the quote before the first comma.
    int p = rest.indexOf(QLatin1Char(',')) + 1;
    if (p == 0)
        return;
    font.setFamily(chars(rest, 2, p - 2));
    rest.remove(0, p);

    // The size: after the blank, up to the next comma.
    p = rest.indexOf(QLatin1Char(',')) + 1;
    if (p == 0)
        return;
    int size = 0;
    if (!TryStrToInt(chars(rest, 2, p - 1), size))
        return;
    // A font has no size of zero or below; such a size leaves the size as it was.
    if (size > 0)
        font.setPointSize(size);
    rest.remove(0, p);

    // The marks: after " [" up to the next comma or the last character; with a
    // colour part the closing "]" comes along, which is harmless.
    p = rest.indexOf(QLatin1Char(',')) + 1;
    if (p == 0)
        p = rest.size();
    const QString marks = chars(rest, 3, p - 1);
    rest.remove(0, p);

    if (withColour) {
        ColorValue value = 0;
        if (!TryStringToColor(chars(rest, 3, rest.size() - 1), value))
            return;
        if (colour)
            *colour = value;
    }

    font.setBold(marks.contains(QLatin1Char('~')));
    font.setItalic(marks.contains(QLatin1Char('`')));
    font.setUnderline(marks.contains(QLatin1Char('@')));
    font.setStrikeOut(marks.contains(QLatin1Char('!')));
}

} // namespace vostrel
