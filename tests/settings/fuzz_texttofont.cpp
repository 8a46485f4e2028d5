// The font text reader on any text: it must return, and a font it wrote itself must
// come back unchanged.
#include "settings/fonttext.h"

#include <QFont>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                           static_cast<qsizetype>(size));
    for (bool withColour : {false, true}) {
        QFont font(QStringLiteral("Start"), 9);
        vostrel::ColorValue colour = vostrel::clBlack;
        vostrel::TextToFont(text, font, withColour, &colour);

        // Names with a comma or a quote cannot survive the format; all others must.
        if (font.family().contains(QLatin1Char(',')) || font.family().contains(QLatin1Char('"')))
            continue;
        QFont again(QStringLiteral("Other"), 30);
        vostrel::ColorValue colourAgain = vostrel::clWhite;
        vostrel::TextToFont(vostrel::FontToText(font, withColour, colour), again, withColour,
                            &colourAgain);
        if (again.family() != font.family() || again.pointSize() != font.pointSize()
            || again.bold() != font.bold() || again.italic() != font.italic()
            || again.underline() != font.underline() || again.strikeOut() != font.strikeOut()
            || (withColour && colourAgain != colour))
            __builtin_trap();
    }
    return 0;
}
