#include "app/imagepanel.h"

#include <QPainter>
#include <QVariant>

namespace vostrel {

ImagePanel::ImagePanel(const QString &name, QWidget *parent)
    : QWidget(parent), m_color(QColor(0x00, 0x80, 0xFF))
{
    setObjectName(name);
}

void ImagePanel::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void ImagePanel::setFontColor(const QColor &color)
{
    if (m_fontColor == color)
        return;
    m_fontColor = color;
    update();
}

void ImagePanel::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ImagePanel::setPictureMode(PictureMode mode)
{
    if (m_pictureMode == mode)
        return;
    m_pictureMode = mode;
    update();
}

void ImagePanel::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void ImagePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_color);
    DrawPicture(p, rect(), m_picture, m_pictureMode);
    if (!m_caption.isEmpty()) {
        p.setPen(m_fontColor);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, displayedCaption());
    }
}

QString ImagePanel::displayedCaption() const
{
    // A caption wider than the panel ends in an ellipsis rather than in half a glyph.
    return QFontMetrics(font()).elidedText(m_caption, Qt::ElideRight, width());
}

int ControlTag(const QObject *control)
{
    return control ? control->property("Tag").toInt() : 0;
}

void SetControlTag(QObject *control, int tag)
{
    control->setProperty("Tag", tag);
}

} // namespace vostrel
