// Layering of the main window over the desktop: translucency, the colour key that
// lets the window colour vanish and clicks fall through, and the cells that show the
// background picture through themselves.
#include "app/tfvostrel.h"

#include "forms/errorboundary.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "app/windowlayering.h"
#include "settings/picture.h"
#include "settings/settingkeys.h"
#include "storage/storagepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vostrel {

void TFVostrel::setupLayering()
{
    m_layering = std::make_unique<WindowLayering>(*this, *suiImagePanelMain, kDesignedFormColor);
    for (CellTree *tree : TreeView) {
        tree->setBackgroundPainter([this](CellTree *t, QPainter &canvas, const QRect &area) {
            bool defaultDraw = true;
            TreeView1CustomDraw(t, canvas, area, defaultDraw);
        });
    }
}

void TFVostrel::UpdateColourKeyShape()
{
    m_layering->updateShape();
}

void TFVostrel::N3Click()
{
    RunGuarded(m_services, [&] {
        N3->setChecked(!N3->isChecked());
        keys::AlphaBlend.write(N3->isChecked());
        m_layering->setAlphaBlend(N3->isChecked());
    });
}

void TFVostrel::N4Click()
{
    RunGuarded(m_services, [&] {
        const bool alpha = m_layering->alphaBlend();
        m_layering->setAlphaBlend(false);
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
        m_layering->setTransparentColor(N4->isChecked());
        FillCellBackgrounds();
        m_layering->setAlphaBlend(alpha);
    });
}

void TFVostrel::FillCellBackgrounds()
{
    m_layering->fillCellBackgrounds(TreeView);
}

QImage TFVostrel::BackgroundSnapshot()
{
    return m_layering->backgroundSnapshot();
}

void TFVostrel::PaintCellBackground(CellTree *tree, QPainter &canvas)
{
    if (!N4->isChecked())
        m_layering->paintCellBackground(*tree, canvas);
}

void TFVostrel::TreeView1CustomDraw(CellTree *sender, QPainter &canvas, const QRect &, bool &)
{
    PaintCellBackground(sender, canvas);
}

} // namespace vostrel
