// Creation of the main window: settings, date formats and the grid, in a fixed order.
#include "app/tfvostrel.h"
#include "app/monthgrid.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "app/windowbounds.h"
#include "app/windowlayering.h"
#include "forms/errorboundary.h"
#include "platform/sessionplatform.h"
#include "platform/systemfont.h"
#include "platform/valuestore.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "settings/settingkeys.h"
#include "settings/startposition.h"

#include <QDir>

#include <QGuiApplication>
#include <QScreen>
#include <QToolTip>

namespace vostrel {

void TFVostrel::FormCreate()
{
    // An error ends the sequence at its step; the window is still shown with what was
    // done so far.
    RunGuarded(m_services, [this] { runCreationSteps(); });
}

namespace {

// The error of a stored value names the value and the file it lives in, so that the
// user knows what to change.
QString SettingErrorText(const QString &name, const QString &message)
{
    return QStringLiteral("Setting \"%1\" in \"%2\": %3")
        .arg(name, QDir::toNativeSeparators(ValueStorePath()), message);
}

// The stored values in their order of reading. A value that cannot be read takes its
// default for this run only: the values after it are read all the same, so that one
// bad line changes no other choice (a default autostart would rewrite the session
// entry), and nothing is written back. All such errors are shown in one box.
class StoredValues {
public:
    template <typename T, typename Read>
    T read(const char *name, T fallback, Read readValue)
    {
        try {
            return readValue();
        } catch (const AppError &e) {
            m_errors << SettingErrorText(QLatin1String(name), e.message());
        } catch (const std::exception &e) {
            m_errors << SettingErrorText(QLatin1String(name), QString::fromUtf8(e.what()));
        }
        return fallback;
    }
    template <typename Key>
    auto read(const Key &key) -> decltype(key.read())
    {
        return read(key.name, key.defaultValue, [&key] { return key.read(); });
    }
    QString read(const TextKey &key)
    {
        return read(key.name, QString::fromUtf8(key.defaultValue), [&key] { return key.read(); });
    }
    bool read(const FlagKey &key)
    {
        return read(key.name, key.defaultOn, [&key] { return key.read(); });
    }
    // Each value that could not be read on a line of its own; empty when all were.
    QString error() const
    {
        QStringList lines;
        for (const QString &e : m_errors)
            lines << ErrorBoxText(e);
        return lines.join(QLatin1Char('\n'));
    }

private:
    QStringList m_errors;
};

} // namespace

void TFVostrel::runCreationSteps()
{
    StoredValues stored;

    // 1. The screen and the date preset for new plans.
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
    PopupLeft = desktop.width() - 180;
    PopupTop = desktop.height() - 150;
    m_grid->setSelectedDate(today());

    // 2. The stored place, when enough of the window stays on the screen.
    {
        const QSize primary = screen ? screen->geometry().size() : QSize(1024, 768);
        const QString top = stored.read(keys::Top.name, QString(), [] { return keys::Top.readText(); });
        const QString left = stored.read(keys::Left.name, QString(), [] { return keys::Left.readText(); });
        if (const std::optional<QPoint> pos = StartupPosition(top, left, primary))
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
    stored.read(keys::FormFont.name, 0, [this] {
        ReadFontSetting(QLatin1String(keys::FormFont.name), m_formFont);
        return 0;
    });
    Appearance.FormFont = &m_formFont;
    setFont(m_formFont);
    QToolTip::setFont(m_formFont);

    // 6. Colours.
    Appearance.FormColor = stored.read(keys::FormColor);
    Appearance.OverColor = stored.read(keys::OverColor);
    Appearance.DoingColor = stored.read(keys::DoingColor);
    Appearance.WaitColor = stored.read(keys::WaitColor);
    Appearance.WeekColor = stored.read(keys::WeekColor);
    Appearance.OtherColor = stored.read(keys::OtherColor);

    // 7. Menu flags.
    N14->setChecked(stored.read(keys::UnShow));
    N15->setChecked(stored.read(keys::WindowShow));
    if (N15->isChecked())
        Timer3->start();
    else
        Timer3->stop();

    // 8. Translucency and colour key. On a native Wayland window neither works, nor
    // moving the window: their items are disabled there rather than ignored, and the
    // stored choices wait for a session that can show them.
    const bool windowOptions = DesktopWindowOptionsAvailable(QGuiApplication::platformName());
    if (stored.read(keys::AlphaBlend) && windowOptions)
        m_layering->setAlphaBlend(true);
    m_layering->setTransparentColor(false);
    if (stored.read(keys::TransparentColor) && windowOptions)
        m_layering->setTransparentColor(true);
    N3->setChecked(m_layering->alphaBlend());
    N4->setChecked(m_layering->transparentColor());
    N13->setChecked(stored.read(keys::AllScreen));
    N16->setChecked(N13->isChecked());
    for (QAction *option : {N3, N4, N16})
        option->setEnabled(windowOptions);

    // 9. Numbers: alpha value and the stored size, within what the grid needs and
    // the screens can show (a size of 0 or 100000 is stored by hand or by the slider).
    Appearance.AlphaBlendValue = stored.read(keys::AlphaBlendValue);
    const int w = stored.read(keys::Width);
    const int h = stored.read(keys::Height);
    BoundWindowToScreens(this);
    resize(w, h);
    KeepOnScreens(this);

    // 10. The background picture's name.
    Appearance.Face = stored.read(keys::Face);

    // Start with the session: the user's last choice, on until one is made.
    N9->setChecked(stored.read(keys::AutoStart));

    if (!stored.error().isEmpty())
        ShowError(m_services, stored.error());

    // 11. The grid for the stored size, every cell empty.
    LayoutGrid();

    continueCreation();
}

} // namespace vostrel
