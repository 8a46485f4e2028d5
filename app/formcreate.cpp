// Creation of the main window: settings, date formats and the grid, in a fixed order.
#include "app/tfvostrel.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "forms/errorbox.h"
#include "platform/systemfont.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "settings/settingkeys.h"
#include "settings/startposition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

namespace vostrel {

void TFVostrel::FormCreate()
{
    // An error ends the sequence at its step; the window is still shown with what was
    // done so far.
    try {
        runCreationSteps();
    } catch (const AppError &e) {
        ShowErrorBox(e.message());
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
}

void TFVostrel::runCreationSteps()
{
    // 1. The screen and the date preset for new plans.
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    PopupLeft = desktop.width() - 180;
    PopupTop = desktop.height() - 150;
    SelectedDate = Today();

    // 2. The stored place, when enough of the window stays on the screen.
    {
        const QSize primary = screen ? screen->geometry().size() : QSize(1024, 768);
        const std::optional<QPoint> pos
            = StartupPosition(keys::Top.readText(), keys::Left.readText(), primary);
        if (pos)
            move(*pos);
    }

    // 3. The system's default font, at 9 points.
    const QString family = SystemDefaultFontName();
    if (!family.isEmpty())
        m_formFont.setFamily(family);
    m_formFont.setPointSize(9);
    setFont(m_formFont);

    // 4. Dates are printed and parsed year first from here on.
    DateSep = DetectDateSeparator();
    SetProcessDateFormats(DateSep);

    // 5. The stored window font, also the font of every hover text.
    ReadFontSetting(QLatin1String(keys::FormFont.name), m_formFont);
    Appearance.FormFont = &m_formFont;
    setFont(m_formFont);
    QToolTip::setFont(m_formFont);

    // 6. Colours.
    Appearance.FormColor = keys::FormColor.read();
    Appearance.OverColor = keys::OverColor.read();
    Appearance.DoingColor = keys::DoingColor.read();
    Appearance.WaitColor = keys::WaitColor.read();
    Appearance.WeekColor = keys::WeekColor.read();
    Appearance.OtherColor = keys::OtherColor.read();

    // 7. Menu flags.
    N14->setChecked(keys::UnShow.read());
    N15->setChecked(keys::WindowShow.read());
    if (N15->isChecked())
        Timer3->start();
    else
        Timer3->stop();

    // 8. Translucency and colour key.
    if (keys::AlphaBlend.read())
        setAlphaBlend(true);
    setTransparentColor(false);
    if (keys::TransparentColor.read())
        setTransparentColor(true);
    N3->setChecked(m_alphaBlend);
    N4->setChecked(m_transparentColor);
    N13->setChecked(keys::AllScreen.read());
    N16->setChecked(N13->isChecked());

    // 9. Numbers: alpha value and the stored size.
    Appearance.AlphaBlendValue = keys::AlphaBlendValue.read();
    const int w = keys::Width.read();
    const int h = keys::Height.read();
    resize(w, h);

    // 10. The background picture's name.
    Appearance.Face = keys::Face.read();

    // 11. The grid for the stored size, every cell empty.
    LayoutGrid();

    continueCreation();
}

} // namespace vostrel
