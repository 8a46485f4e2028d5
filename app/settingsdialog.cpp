// The settings window as the main window sees it: made hidden (at start, or at the
// first use of its command), shown modally by the menu command, the look applied again
// when it has closed.
#include "app/tfvostrel.h"
#include "app/windowlayering.h"

#include "forms/errorboundary.h"
#include "forms/tfcolor.h"

namespace vostrel {

namespace {

// The main window's side of the settings window.
class MainWindowTarget : public AppearanceTarget {
public:
    explicit MainWindowTarget(TFVostrel &window) : m_window(window) {}

    AppearanceSettings &appearance() override { return m_window.Appearance; }
    QColor backgroundColor() const override { return m_window.layering().formColor(); }
    bool translucencyAvailable() const override { return m_window.N3->isEnabled(); }
    QSize windowSize() const override { return m_window.size(); }
    void setWindowWidth(int width) override { m_window.resize(width, m_window.height()); }
    void setWindowHeight(int height) override { m_window.resize(m_window.width(), height); }
    void setAlphaValue(int value) override { m_window.layering().setAlphaBlendValue(value); }
    void applyAppearance() override { m_window.ApplyAppearance(m_window.Appearance); }
    void showTodaysMonth() override { m_window.ShiftMonth(0); }

private:
    TFVostrel &m_window;
};

} // namespace

namespace {

std::unique_ptr<TFColor> makeSettingsDialog(TFVostrel &window)
{
    // No parent: the dialog is a window of its own, outside the main window's controls
    // that the look is applied to.
    auto dialog = std::make_unique<TFColor>(std::make_unique<MainWindowTarget>(window), window.services());
    FColor = dialog.get();
    return dialog;
}

} // namespace

std::unique_ptr<TFColor> CreateSettingsDialog(TFVostrel &window)
{
    std::unique_ptr<TFColor> dialog = makeSettingsDialog(window);
    QObject::connect(window.N11, &QAction::triggered, &window, &TFVostrel::N11Click, Qt::UniqueConnection);
    return dialog;
}

void CreateSettingsDialogOnDemand(TFVostrel &window, std::unique_ptr<TFColor> &holder)
{
    // The dialog shows nothing of itself before the command opens it, and it reads
    // everything it shows when it opens; made at that moment it spares every start
    // its controls. Once made it lives as long as the holder.
    QObject::connect(window.N11, &QAction::triggered, &window, [&window, &holder] {
        if (!holder)
            holder = makeSettingsDialog(window);
        window.N11Click();
    });
}

void TFVostrel::N11Click()
{
    RunGuarded(m_services, [&] {
        if (!FColor)
            return;
        FColor->TextBase = TextBase;
        FColor->exec();
        ApplyAppearance(Appearance);
    });
}

} // namespace vostrel
