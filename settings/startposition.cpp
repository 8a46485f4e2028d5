#include "settings/startposition.h"

#include "settings/intconvert.h"

namespace vostrel {

std::optional<QPoint> StartupPosition(const QString &topText, const QString &leftText,
                                      const QSize &primaryScreen, const QSize &formSize)
{
    int top = 0;
    int left = 0;
    if (!TryStrToInt(topText.isEmpty() ? QStringLiteral("0") : topText, top)) {
        top = 0;
    } else if (!TryStrToInt(leftText.isEmpty() ? QStringLiteral("0") : leftText, left)) {
        left = 0;
    }
    const bool onScreen = top > -(formSize.height() / 2.0) && left > -(formSize.width() / 2.0)
        && top < primaryScreen.height() - 30 && left < primaryScreen.width() - 30;
    if (!onScreen)
        return std::nullopt;
    return QPoint(left, top);
}

} // namespace vostrel
