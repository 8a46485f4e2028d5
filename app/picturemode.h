#pragma once
// How the background picture meets the window: fitted (scaled with its proportions
// kept until it covers the whole window, the overhang cut evenly on both sides),
// stretched (scaled to the window's width and height) or tiled (natural size,
// repeated from the top-left corner). Other panels draw their picture at natural
// size from the top-left corner.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace vostrel {

enum class PictureMode { Natural, Fitted, Stretched, Tiled };

// The setting's text ("fitted", "stretched", "tiled"); anything else is fitted.
PictureMode PictureModeFromText(const QString &text);
QString PictureModeText(PictureMode mode);

// Draws picture over area in the given mode; nothing outside area is touched.
void DrawPicture(QPainter &painter, const QRect &area, const QImage &picture, PictureMode mode);

} // namespace vostrel
