// Translucency, the colour key and the background the cells show.
#include "app/windowlayering.h"

#include "app/celltree.h"
#include "app/colourkeyshape.h"
#include "app/imagepanel.h"
#include "app/picturemode.h"

#include <QPainter>

namespace vostrel {

WindowLayering::WindowLayering(QWidget &window, ImagePanel &main, const QColor &formColor)
    : m_window(window), m_main(main), m_shape(new ColourKeyShape(&window)), m_formColor(formColor),
      m_transparentColorValue(formColor)
{
}

// The shape belongs to the window, as a child that goes with it.
WindowLayering::~WindowLayering() = default;

void WindowLayering::setAlphaBlend(bool on)
{
    m_alphaBlend = on;
    apply();
}

void WindowLayering::setAlphaBlendValue(int value)
{
    m_alphaBlendValue = value & 0xFF;
    apply();
}

void WindowLayering::setTransparentColor(bool on)
{
    m_transparentColor = on;
    apply();
}

void WindowLayering::setTransparentColorValue(const QColor &color)
{
    m_transparentColorValue = color;
    apply();
}

void WindowLayering::apply()
{
    // Opacity shows only under a compositing window manager; the colour key is a
    // window shape, kept in step with the painting by ColourKeyShape.
    m_window.setWindowOpacity(m_alphaBlend ? m_alphaBlendValue / 255.0 : 1.0);
    m_shape->setKey(m_transparentColorValue);
    m_shape->setEnabled(m_transparentColor);
}

void WindowLayering::updateShape()
{
    m_shape->refresh();
}

void WindowLayering::fillCellBackgrounds(const std::array<CellTree *, 37> &cells)
{
    for (CellTree *tree : cells) {
        QPalette pal = tree->palette();
        pal.setColor(QPalette::Base, m_formColor);
        tree->setPalette(pal);
        tree->viewport()->update();
    }
}

QImage WindowLayering::backgroundSnapshot()
{
    // Every list paints a piece of the same picture; it is made again only when
    // the panel's size, the window colour or the picture changed.
    const QSize size = m_main.size();
    const QImage &picture = m_main.picture();
    const qint64 pictureKey = picture.isNull() ? 0 : picture.cacheKey();
    // An opaque picture exactly the panel's size (the usual picture, made for the
    // window) is the snapshot itself in every mode, as each draws it 1:1: a composed
    // copy would be the same pixels in a second window-sized image.
    if (picture.size() == size && picture.format() == QImage::Format_RGB32 && m_main.pos().isNull()) {
        m_snapshot = QImage();
        return picture;
    }
    const PictureMode mode = m_main.pictureMode();
    if (m_snapshot.size() != size || m_snapshotColor != m_formColor.rgb()
        || m_snapshotPictureKey != pictureKey || m_snapshotMode != int(mode)) {
        QImage b(size, QImage::Format_RGB32);
        b.fill(m_formColor);
        if (!picture.isNull()) {
            QPainter p(&b);
            DrawPicture(p, QRect(m_main.pos(), size), picture, mode);
        }
        m_snapshot = b;
        m_snapshotColor = m_formColor.rgb();
        m_snapshotPictureKey = pictureKey;
        m_snapshotMode = int(mode);
    }
    return m_snapshot;
}

void WindowLayering::paintCellBackground(const CellTree &tree, QPainter &canvas)
{
    const QImage b = backgroundSnapshot();
    const QWidget *holder = tree.parentWidget();
    QPoint source = holder ? holder->pos() : QPoint();
    if (tree.frameShape() != QFrame::NoFrame)
        source += QPoint(2, 2);
    canvas.drawImage(QPoint(0, 0), b, QRect(source, tree.size()));
}

} // namespace vostrel
