#pragma once
// The settings window: the status and text colours, the window font with the window
// colour, the background picture, translucency and the window's size. Every choice
// is stored at once and shown at once on the main window. It is made hidden at start
// and lives as long as the program.

#include "forms/services.h"
#include "forms/tfcolorchoosers.h"
#include "settings/appearance.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class QComboBox;

namespace vostrel {

class BannerLink;
struct ColorKey;

// What the settings window reaches on the main window.
class AppearanceTarget {
public:
    virtual ~AppearanceTarget() = default;
    // The record the dialog changes; the main window's own.
    virtual AppearanceSettings &appearance() = 0;
    // The colour the window is painted in now (also its colour key).
    virtual QColor backgroundColor() const = 0;
    // Whether the translucency command is available.
    virtual bool translucencyAvailable() const = 0;
    virtual QSize windowSize() const = 0;
    virtual void setWindowWidth(int width) = 0;
    virtual void setWindowHeight(int height) = 0;
    virtual void setAlphaValue(int value) = 0;
    // Puts the record onto the window and every cell.
    virtual void applyAppearance() = 0;
    // Rebuilds the window for today's month.
    virtual void showTodaysMonth() = 0;
};

class TFColor : public QDialog {
    Q_OBJECT
public:
    explicit TFColor(std::unique_ptr<AppearanceTarget> target, Services services = {}, QWidget *parent = nullptr);
    ~TFColor() override;

    // The language of the texts, set by whoever shows the dialog.
    int TextBase = 10000;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    QLabel *Label9, *Label10, *Label11, *Label12;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7;
    QLineEdit *eFace;
    // How the picture meets the window: fitted, stretched, tiled.
    QComboBox *cbFaceMode;
    QSlider *TrackBar1, *TrackBar2, *TrackBar3;
    QPushButton *BitBtn1;
    BannerLink *WebBrowser1;

    // The common dialogs; tests put their own choosers in their place.
    ColorChooser ColorDialog1 = ChooseColor;
    FontChooser FontDialog1 = ChooseFontAndColor;
    FileChooser OpenDialog1 = ChooseFile;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void TrackBar1Exit();
    void TrackBar2Exit();
    void TrackBar3Exit();
    void BitBtn1Click();
    void cbFaceModeChange(int index);
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Names and describes the controls in the dialog's language for screen readers.
    void NameControls();
    void chooseTextColor(ColorValue AppearanceSettings::*field, QLabel *sample, const ColorKey &key);

    std::unique_ptr<AppearanceTarget> m_target;
    Services m_services;
};

// The settings window of the running program, once it has been made.
extern TFColor *FColor;

} // namespace vostrel
