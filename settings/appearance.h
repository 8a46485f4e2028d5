#pragma once
// The look of the main window: what the look-applying operation puts on the window
// and every cell. The main window holds one and passes copies of it.

#include "settings/colortext.h"

#include <QFont>
#include <QString>

#include <cstdint>

namespace vostrel {

struct AppearanceSettings {
    std::int32_t AlphaBlendValue = 100; // only the low byte reaches the window
    QString Face;                       // picture file name, at most 255 UTF-8 bytes
    ColorValue FormColor = 0xFF8000;
    ColorValue OverColor = clWhite;
    ColorValue DoingColor = clYellow;
    ColorValue WaitColor = clRed;
    ColorValue WeekColor = clRed;
    ColorValue OtherColor = clWhite;
    QFont *FormFont = nullptr; // the window's own font; not owned
};

} // namespace vostrel
