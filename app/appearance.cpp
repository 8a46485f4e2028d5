// Putting the look of a settings record onto the window and every cell.
#include "app/tfvostrel.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "app/windowlayering.h"
#include "settings/picture.h"
#include "settings/settingkeys.h"
#include "storage/storagepaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vostrel {

void TFVostrel::ApplyAppearance(AppearanceSettings r)
{
    const QFont font = Appearance.FormFont ? *Appearance.FormFont : m_formFont;
    const QColor formColor = ColorToQColor(Appearance.FormColor);
    const QColor weekColor = ColorToQColor(r.WeekColor);
    const QColor otherColor = ColorToQColor(r.OtherColor);

    // Last to first, as the controls were made; the window repaints as it goes.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        QWidget *w = *it;
        if (auto *tree = qobject_cast<CellTree *>(w)) {
            tree->setFont(font);
            tree->setColors(formColor, ControlTag(tree) == kWeekendTag ? weekColor : otherColor);
        } else if (auto *panel = qobject_cast<ImagePanel *>(w)) {
            panel->setFont(font);
            panel->setColor(formColor);
            panel->setFontColor(ControlTag(panel) == kWeekendTag ? weekColor : otherColor);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            // Only the face: size, weight, slant and colour stay the label's own. A
            // style name left unset would come from the window font and override them.
            QFont f = label->font();
            f.setFamily(font.family());
            f.setStyleName(QString());
            label->setFont(f);
        } else {
            continue;
        }
        // A hidden window (at start-up) has nothing to repaint yet.
        if (isVisible())
            QCoreApplication::processEvents();
    }

    setFont(font);
    placeHintLabels();
    m_layering->setFormColor(formColor);
    m_layering->setTransparentColorValue(formColor);
    m_layering->setAlphaBlendValue(Appearance.AlphaBlendValue & 0xFF);

    suiImagePanelMain->setPictureMode(PictureModeFromText(keys::FaceMode.read()));
    if (!N4->isChecked()) {
        const QString path = LookupFilePath(m_services.programFolder, Appearance.Face);
        if (!Appearance.Face.isEmpty() && QFileInfo(path).isFile())
            suiImagePanelMain->setPicture(LoadPicture(path));
    }
    update();
}

} // namespace vostrel
