#include "app/picturemode.h"

#include <QPainter>

namespace vostrel {

PictureMode PictureModeFromText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("stretched"))
        return PictureMode::Stretched;
    if (t == QLatin1String("tiled"))
        return PictureMode::Tiled;
    return PictureMode::Fitted;
}

QString PictureModeText(PictureMode mode)
{
    switch (mode) {
    case PictureMode::Stretched:
        return QStringLiteral("stretched");
    case PictureMode::Tiled:
        return QStringLiteral("tiled");
    default:
        return QStringLiteral("fitted");
    }
}

void DrawPicture(QPainter &painter, const QRect &area, const QImage &picture, PictureMode mode)
{
    if (picture.isNull() || area.isEmpty())
        return;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    switch (mode) {
    case PictureMode::Natural:
        painter.drawImage(area.topLeft(), picture);
        break;
    case PictureMode::Stretched:
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, picture);
        break;
    case PictureMode::Tiled:
        painter.drawTiledPixmap(area, QPixmap::fromImage(picture));
        break;
    case PictureMode::Fitted: {
        // Covers the area: the larger of the two scale factors, centred.
        const QSize scaled = picture.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(area.left() + (area.width() - scaled.width()) / 2,
                           area.top() + (area.height() - scaled.height()) / 2, scaled.width(), scaled.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
        break;
    }
    }
    painter.restore();
}

} // namespace vostrel
