// Layering of the main window over the desktop: translucency, the colour key that
// lets the window colour vanish and clicks fall through, and the cells that show the
// background picture through themselves.
#include "app/tfvostrel.h"

#include "forms/errorboundary.h"

#include "app/celltree.h"
#include "app/colourkeyshape.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "settings/picture.h"
#include "settings/settingkeys.h"
#include "storage/storagepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vostrel {

void TFVostrel::setupLayering()
{
    m_colourKeyShape = new ColourKeyShape(this);
    for (CellTree *tree : TreeView) {
        tree->setBackgroundPainter([this](CellTree *t, QPainter &canvas, const QRect &area) {
            bool defaultDraw = true;
            TreeView1CustomDraw(t, canvas, area, defaultDraw);
        });
    }
}

void TFVostrel::applyColourKey()
{
    if (!m_colourKeyShape)
        return;
    m_colourKeyShape->setKey(m_transparentColorValue);
    m_colourKeyShape->setEnabled(m_transparentColor);
}

void TFVostrel::UpdateColourKeyShape()
{
    if (m_colourKeyShape)
        m_colourKeyShape->refresh();
}

void TFVostrel::N3Click()
{
    RunGuarded(m_services, [&] {
        N3->setChecked(!N3->isChecked());
        keys::AlphaBlend.write(N3->isChecked());
        setAlphaBlend(N3->isChecked());
    });
}

void TFVostrel::N4Click()
{
    RunGuarded(m_services, [&] {
        const bool alpha = m_alphaBlend;
        setAlphaBlend(false);
        N4->setChecked(!N4->isChecked());
        keys::TransparentColor.write(N4->isChecked());
        if (N4->isChecked()) {
            // The picture goes; everything left in the window colour becomes the key.
            suiImagePanelMain->setPicture(QImage());
            ApplyAppearance(Appearance);
        } else {
            const QString path = LookupFilePath(m_services.programFolder, Appearance.Face);
            if (!Appearance.Face.isEmpty() && QFileInfo(path).isFile())
                suiImagePanelMain->setPicture(LoadPicture(path));
        }
        setTransparentColor(N4->isChecked());
        FillCellBackgrounds();
        setAlphaBlend(alpha);
    });
}

void TFVostrel::FillCellBackgrounds()
{
    for (int n = 1; n <= kCellCount; ++n) {
        auto *tree = findChild<CellTree *>(QStringLiteral("TreeView%1").arg(n));
        if (!tree)
            continue;
        QPalette pal = tree->palette();
        pal.setColor(QPalette::Base, m_formColor);
        tree->setPalette(pal);
        tree->viewport()->update();
    }
}

QImage TFVostrel::BackgroundSnapshot()
{
    // Every list paints a piece of the same picture; it is made again only when
    // the panel's size, the window colour or the picture changed.
    const QSize size = suiImagePanelMain->size();
    const QImage &picture = suiImagePanelMain->picture();
    const qint64 pictureKey = picture.isNull() ? 0 : picture.cacheKey();
    // An opaque picture exactly the panel's size (the usual picture, made for the
    // window) is the snapshot itself in every mode, as each draws it 1:1: a composed
    // copy would be the same pixels in a second window-sized image.
    if (picture.size() == size && picture.format() == QImage::Format_RGB32 && suiImagePanelMain->pos().isNull()) {
        m_snapshot = QImage();
        return picture;
    }
    const PictureMode mode = suiImagePanelMain->pictureMode();
    if (m_snapshot.size() != size || m_snapshotColor != m_formColor.rgb()
        || m_snapshotPictureKey != pictureKey || m_snapshotMode != int(mode)) {
        QImage b(size, QImage::Format_RGB32);
        b.fill(m_formColor);
        if (!picture.isNull()) {
            QPainter p(&b);
            DrawPicture(p, QRect(suiImagePanelMain->pos(), size), picture, mode);
        }
        m_snapshot = b;
        m_snapshotColor = m_formColor.rgb();
        m_snapshotPictureKey = pictureKey;
        m_snapshotMode = int(mode);
    }
    return m_snapshot;
}

void TFVostrel::PaintCellBackground(CellTree *tree, QPainter &canvas)
{
    if (N4->isChecked())
        return;
    const QImage b = BackgroundSnapshot();
    const QWidget *holder = tree->parentWidget();
    QPoint source = holder ? holder->pos() : QPoint();
    if (tree->frameShape() != QFrame::NoFrame)
        source += QPoint(2, 2);
    canvas.drawImage(QPoint(0, 0), b, QRect(source, tree->size()));
}

void TFVostrel::TreeView1CustomDraw(CellTree *sender, QPainter &canvas, const QRect &, bool &)
{
    if (!N4->isChecked())
        PaintCellBackground(sender, canvas);
}

} // namespace vostrel
