#pragma once
// The font text of the settings: "\"<name>\", <size>, [<marks>]", with marks "~" bold,
// "`" italic, "@" underline, "!" strike-out, and optionally ", [<colour text>]".
// The reader goes by position and stops quietly at the first thing it cannot use,
// keeping what it has set so far.

#include "settings/colortext.h"

#include <QFont>
#include <QString>

namespace vostrel {

// colour is written only when withColour.
QString FontToText(const QFont &font, bool withColour = false, ColorValue colour = clBlack);

// Changes font as far as text allows. When withColour, the colour part is read too
// and, when it denotes a colour, stored in *colour (if given).
void TextToFont(const QString &text, QFont &font, bool withColour = false,
                ColorValue *colour = nullptr);

} // namespace vostrel
