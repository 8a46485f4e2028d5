// The settings window on a real main window (offscreen), with a private settings
// store, a private executable folder and the common dialogs replaced.
#include "app/imagepanel.h"
#include "app/monthview.h"
#include "app/tfvostrel.h"
#include "app/windowlayering.h"
#include "forms/messagebox.h"
#include "forms/services.h"
#include "forms/tfcolor.h"
#include "i18n/texttable.h"
#include "settings/registry.h"
#include "storage/storagepaths.h"
#include "tests/forms/shownwords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>
#include <memory>

using namespace vostrel;

namespace {

QColor FontColor(const QWidget *w) { return w->palette().color(QPalette::WindowText); }

// Pixels of a control drawn in a colour (give or take a little for the edges of
// glyphs), as the control paints itself.
int PixelsOf(QWidget *w, const QColor &colour)
{
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 12)
                ++n;
        }
    }
    return n;
}

QString Stored(const char *name) { return RegReadString(QLatin1String(name)); }

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("bin")));
        m_services.programFolder = m_dir.filePath(QStringLiteral("bin"));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
        m_services.today = [] { return EncodeDate(2024, 3, 7) + 0.5; };
        m_services.messageBox = [this](const QString &text) { m_messages << text; };
        m_window = std::make_unique<TFVostrel>(m_services);
        m_errors.clear(); // start-up without dbset.ini reports the database it cannot open
        m_dialog = CreateSettingsDialog(*m_window);
        m_dialog->ColorDialog1 = [](const QColor &, QWidget *) -> std::optional<QColor> {
            ADD_FAILURE() << "colour dialog not expected";
            return std::nullopt;
        };
    }
    void TearDown() override
    {
        m_dialog.reset();
        m_window.reset();
    }

    // The dialog as N11 shows it, but without the modal run.
    void showDialog()
    {
        m_dialog->TextBase = m_window->TextBase;
        m_dialog->show();
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    }

    // The colour dialog answers with colour and records what it was preset with.
    void answerColour(std::optional<QColor> answer)
    {
        m_dialog->ColorDialog1 = [this, answer](const QColor &initial, QWidget *) {
            m_presets << initial;
            return answer;
        };
    }

    QString binPath(const QString &name) const { return m_dir.filePath(QStringLiteral("bin/") + name); }

    QTemporaryDir m_dir;
    Services m_services;
    std::unique_ptr<TFVostrel> m_window;
    std::unique_ptr<TFColor> m_dialog;
    QStringList m_errors;
    QStringList m_messages;
    QList<QColor> m_presets;
};

} // namespace

TEST_F(SettingsDialogTest, ShownByTheMenuInTheActiveLanguage)
{
    ASSERT_EQ(FColor, m_dialog.get());
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->size(), QSize(379, 553));
    EXPECT_FALSE(m_dialog->TrackBar1->isEnabled()); // as designed, until shown
    m_window->TextBase = kTextBaseEnglish;
    bool wasModal = false;
    QTimer::singleShot(0, m_dialog.get(), [&] {
        wasModal = m_dialog->isModal() && m_dialog->isVisible();
        QTest::mouseClick(m_dialog->BitBtn1, Qt::LeftButton);
    });
    m_window->N11->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->windowTitle(), UiText(kTextBaseEnglish, TextId::SameColourWarning));
    EXPECT_EQ(m_dialog->Label1->text(), QStringLiteral("Colour of the things to be done"));
    EXPECT_EQ(m_dialog->Button6->toolTip(), UiText(kTextBaseEnglish, TextId::WindowFontColour));
    EXPECT_EQ(ShownWords(m_dialog->Label12->text()), QStringLiteral("Height"));
    EXPECT_EQ(ShownWords(m_dialog->BitBtn1->text()), QStringLiteral("Close"));
    EXPECT_TRUE(m_dialog->TrackBar1->isEnabled());
    EXPECT_EQ(m_dialog->eFace->text(), QStringLiteral("girl.JPG"));
    EXPECT_EQ(m_dialog->TrackBar2->value(), 317);
    EXPECT_EQ(m_dialog->Label10->text(), QStringLiteral("291"));
    EXPECT_EQ(FontColor(m_dialog->Label1), QColor(Qt::red));    // plans to do
    EXPECT_EQ(FontColor(m_dialog->Label2), QColor(Qt::yellow)); // in progress
    EXPECT_EQ(FontColor(m_dialog->Label6), QColor(0, 128, 255)); // window colour 0xFF8000
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}

// The program makes the dialog at the first use of its command: none exists before,
// the first command shows it modally filled from the window, and later commands reuse it.
TEST_F(SettingsDialogTest, MadeOnDemandAtTheFirstCommand)
{
    // The program as it starts: no dialog, and the command connected only on demand.
    m_dialog.reset();
    QObject::disconnect(m_window->N11, &QAction::triggered, m_window.get(), &TFVostrel::N11Click);
    ASSERT_EQ(FColor, nullptr);
    std::unique_ptr<TFColor> lazy;
    CreateSettingsDialogOnDemand(*m_window, lazy);
    EXPECT_EQ(lazy, nullptr);
    m_window->TextBase = kTextBaseEnglish;
    // Closes the dialog as soon as it runs modally (it does not exist before then).
    int shown = 0;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (FColor && QApplication::activeModalWidget() == FColor) {
            ++shown;
            closer.stop();
            QTest::mouseClick(FColor->BitBtn1, Qt::LeftButton);
        }
    });
    auto closeWhenShown = [&] { closer.start(); };
    closeWhenShown();
    m_window->N11->trigger();
    ASSERT_NE(lazy, nullptr);
    EXPECT_EQ(FColor, lazy.get());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lazy->Label1->text(), QStringLiteral("Colour of the things to be done"));
    EXPECT_EQ(lazy->eFace->text(), QStringLiteral("girl.JPG"));
    const TFColor *first = lazy.get();
    closeWhenShown();
    m_window->N11->trigger();
    EXPECT_EQ(lazy.get(), first);
    EXPECT_EQ(shown, 2);
    lazy.reset();
    EXPECT_EQ(FColor, nullptr);
}

TEST_F(SettingsDialogTest, SamplesShowTheirColours)
{
    // Five colours far from the dialog's grey and from black.
    AppearanceSettings &a = m_window->Appearance;
    a.WaitColor = 0x0000FF;  // red
    a.DoingColor = 0x00C000; // green
    a.OverColor = 0xFF0000;  // blue
    a.WeekColor = 0xFF00FF;  // magenta
    a.OtherColor = 0x00FFFF; // yellow
    a.FormColor = 0x0080FF;  // orange (0x00BBGGRR)
    showDialog();
    const std::pair<QLabel *, ColorValue> samples[] = {
        {m_dialog->Label1, a.WaitColor}, {m_dialog->Label2, a.DoingColor}, {m_dialog->Label3, a.OverColor},
        {m_dialog->Label4, a.WeekColor}, {m_dialog->Label5, a.OtherColor}, {m_dialog->Label6, a.FormColor},
    };
    for (const auto &[label, colour] : samples) {
        // A CJK sample of 9 points has dozens of fully inked pixels.
        EXPECT_GT(PixelsOf(label, ColorToQColor(colour)), 20) << label->objectName().toStdString();
        EXPECT_EQ(PixelsOf(label, Qt::black), 0) << label->objectName().toStdString();
    }

    // A confirmed colour recolours its sample on the screen.
    answerColour(QColor(0, 0x80, 0x80));
    m_dialog->Button2Click();
    EXPECT_GT(PixelsOf(m_dialog->Label2, QColor(0, 0x80, 0x80)), 20);
    EXPECT_EQ(PixelsOf(m_dialog->Label2, QColor(0, 0xC0, 0)), 0);
}

TEST_F(SettingsDialogTest, TextColourEqualToTheWindowColourIsRefused)
{
    showDialog();
    // The window colour 0xFF8000 is red 0, green 128, blue 255.
    answerColour(QColor(0, 128, 255));
    m_dialog->Button1Click();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages.front(), UiText(kTextBaseSimplifiedChinese, TextId::SameColourWarning));
    ASSERT_EQ(m_presets.size(), 1);
    EXPECT_EQ(m_presets.front(), QColor(Qt::red)); // preset with the current colour
    EXPECT_EQ(m_window->Appearance.WaitColor, clRed);
    EXPECT_EQ(FontColor(m_dialog->Label1), QColor(Qt::red));
    EXPECT_EQ(Stored("WaitColor"), QString());
}

TEST_F(SettingsDialogTest, ConfirmedColourIsStoredAndShownOnTheCells)
{
    showDialog();
    answerColour(QColor(0, 128, 0));
    m_dialog->Button4Click();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_window->Appearance.WeekColor, clGreen);
    EXPECT_EQ(Stored("WeekColor"), QStringLiteral("clGreen"));
    EXPECT_EQ(FontColor(m_dialog->Label4), QColor(0, 128, 0));
    EXPECT_EQ(m_window->header(1)->fontColor(), QColor(0, 128, 0)); // Sunday: a weekend header
    EXPECT_EQ(m_window->header(2)->fontColor(), QColor(Qt::white));

    answerColour(QColor(0x12, 0x34, 0x56));
    m_dialog->Button3Click();
    EXPECT_EQ(m_window->Appearance.OverColor, 0x563412u);
    EXPECT_EQ(Stored("OverColor"), QStringLiteral("$00563412"));
}

TEST_F(SettingsDialogTest, CancelledColourStillReappliesTheLook)
{
    showDialog();
    // A change not yet on the window: only a re-apply can bring it there.
    m_window->Appearance.OtherColor = clYellow;
    ASSERT_EQ(m_window->header(2)->fontColor(), QColor(Qt::white));
    answerColour(std::nullopt);
    m_dialog->Button5Click();
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_window->header(2)->fontColor(), QColor(Qt::yellow));
    EXPECT_EQ(FontColor(m_dialog->Label5), QColor(Qt::white));
    EXPECT_EQ(Stored("OtherColor"), QString());
}

TEST_F(SettingsDialogTest, FontChoiceSetsWindowFontAndColourAndOnlyLabel6)
{
    showDialog();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(14);
    arial.setBold(true);
    const QColor teal(0x0A, 0x14, 0x1E);
    QFont preset;
    QColor presetColour;
    m_dialog->FontDialog1 = [&](const QFont &font, const QColor &colour, QWidget *) -> std::optional<ChosenFont> {
        preset = font;
        presetColour = colour;
        return ChosenFont{arial, teal};
    };
    const QFont label6Font = m_dialog->Label6->font();
    m_dialog->Button6Click();

    EXPECT_EQ(preset.pointSize(), 9);
    EXPECT_EQ(presetColour, QColor(0, 128, 255));
    EXPECT_EQ(FontColor(m_dialog->Label6), teal);
    EXPECT_EQ(m_dialog->Label6->font(), label6Font);
    EXPECT_EQ(FontColor(m_dialog->Label1), QColor(Qt::red));
    EXPECT_EQ(FontColor(m_dialog->Label5), QColor(Qt::white));
    EXPECT_EQ(m_window->Appearance.FormColor, 0x1E140Au);
    EXPECT_EQ(Stored("FormColor"), QStringLiteral("$001E140A"));
    EXPECT_EQ(Stored("FormFont"), QStringLiteral("\"Arial\", 14, [~]"));
    EXPECT_EQ(m_window->Appearance.FormFont->pointSize(), 14);
    EXPECT_EQ(QToolTip::font().pointSize(), 14);
    EXPECT_EQ(m_window->layering().formColor(), teal);
    EXPECT_EQ(m_window->header(3)->color(), teal);

    // Cancelling changes nothing.
    m_dialog->FontDialog1 = [](const QFont &, const QColor &, QWidget *) { return std::optional<ChosenFont>(); };
    m_window->Appearance.FormColor = clBlack;
    m_dialog->Button6Click();
    EXPECT_EQ(Stored("FormColor"), QStringLiteral("$001E140A"));
    EXPECT_EQ(m_window->layering().formColor(), teal); // not re-applied
}

TEST_F(SettingsDialogTest, PictureFromAnotherFolderIsCopiedStoredAndShown)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere")));
    const QString source = m_dir.filePath(QStringLiteral("elsewhere/a.jpg"));
    ASSERT_TRUE(picture.save(source, "JPG"));
    ASSERT_TRUE(picture.save(binPath(QStringLiteral("girl.JPG")), "JPG"));
    QFile stale(binPath(QStringLiteral("a.jpg")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an older a.jpg");
    stale.close();

    showDialog();
    QString preset;
    m_dialog->OpenDialog1 = [&](const QString &p, QWidget *) {
        preset = p;
        return source;
    };
    m_dialog->Button7Click();

    EXPECT_EQ(QDir::cleanPath(preset), QDir::cleanPath(binPath(QStringLiteral("girl.JPG"))));
    QFile copied(binPath(QStringLiteral("a.jpg")));
    QFile original(source);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original.readAll());
    EXPECT_EQ(m_dialog->eFace->text(), QStringLiteral("a.jpg"));
    EXPECT_EQ(m_window->Appearance.Face, QStringLiteral("a.jpg"));
    EXPECT_EQ(Stored("Face"), QStringLiteral("a.jpg"));
    EXPECT_EQ(m_window->suiImagePanelMain->picture().size(), QSize(20, 10));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(SettingsDialogTest, PictureChosenInTheExecutableFolderSurvives)
{
    const QString inPlace = binPath(QStringLiteral("b.png"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(inPlace, "PNG"));
    showDialog();
    m_dialog->OpenDialog1 = [&](const QString &, QWidget *) { return inPlace; };
    m_dialog->Button7Click();
    EXPECT_TRUE(QFile::exists(inPlace));
    EXPECT_EQ(Stored("Face"), QStringLiteral("b.png"));
    EXPECT_EQ(m_window->suiImagePanelMain->picture().size(), QSize(8, 6));

    // Cancelled: nothing changes.
    m_dialog->OpenDialog1 = [](const QString &, QWidget *) { return QString(); };
    m_dialog->Button7Click();
    EXPECT_EQ(Stored("Face"), QStringLiteral("b.png"));
    EXPECT_EQ(m_dialog->eFace->text(), QStringLiteral("b.png"));
}

TEST_F(SettingsDialogTest, SlidersActAtOnceAndStoreWhenTheFocusMoves)
{
    RegWriteString(QStringLiteral("AlphaBlendValue"), QStringLiteral("200"));
    m_window->Appearance.AlphaBlendValue = 200;
    showDialog();
    // The translucency slider keeps its own place, not the stored value.
    EXPECT_EQ(m_dialog->TrackBar1->value(), 100);

    m_dialog->TrackBar1->setFocus(Qt::TabFocusReason);
    m_dialog->TrackBar1->setValue(150);
    EXPECT_EQ(m_window->layering().alphaBlendValue(), 150);
    EXPECT_EQ(m_window->Appearance.AlphaBlendValue, 150);
    EXPECT_EQ(Stored("AlphaBlendValue"), QStringLiteral("200"));

    m_dialog->TrackBar2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Stored("AlphaBlendValue"), QStringLiteral("150"));
    m_dialog->TrackBar2->setValue(500);
    EXPECT_EQ(m_window->width(), 500);
    EXPECT_EQ(m_dialog->Label9->text(), QStringLiteral("500"));
    EXPECT_EQ(Stored("Width"), QString());

    // Leaving the dialog for another window is not a move of the focus inside it.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(Stored("Width"), QString());
    m_dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));

    // Clicking the close button takes the focus first, so the width is kept.
    QTest::mouseClick(m_dialog->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Stored("Width"), QStringLiteral("500"));
    EXPECT_FALSE(m_dialog->isVisible());
}

// A damaged picture makes every reload of the look fail. Each signal of the dialog that
// reaches the look must end in the error box, never in an exception through the signal.
TEST_F(SettingsDialogTest, EverySignalWithADamagedPictureEndsInTheErrorBox)
{
    showDialog();
    QFile damaged(binPath(QStringLiteral("girl.JPG")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\xff\xd8\xff\xe0 not the rest of a JPEG", 26));
    damaged.close();
    m_dialog->ColorDialog1 = [](const QColor &, QWidget *) { return std::optional<QColor>(QColor(1, 2, 3)); };
    m_dialog->FontDialog1 = [](const QFont &f, const QColor &c, QWidget *) {
        return std::optional<ChosenFont>(ChosenFont{f, c});
    };
    m_dialog->OpenDialog1 = [this](const QString &, QWidget *) { return binPath(QStringLiteral("girl.JPG")); };

    // The sliders change the window, not its picture: nothing to report, nothing thrown.
    struct Emitter {
        const char *name;
        std::function<void()> emitSignal;
        bool reachesThePicture = true;
    };
    const std::vector<Emitter> emitters = {
        {"Button1", [&] { emit m_dialog->Button1->clicked(); }},
        {"Button2", [&] { emit m_dialog->Button2->clicked(); }},
        {"Button3", [&] { emit m_dialog->Button3->clicked(); }},
        {"Button4", [&] { emit m_dialog->Button4->clicked(); }},
        {"Button5", [&] { emit m_dialog->Button5->clicked(); }},
        {"Button6", [&] { emit m_dialog->Button6->clicked(); }},
        {"Button7", [&] { emit m_dialog->Button7->clicked(); }},
        {"cbFaceMode", [&] { emit m_dialog->cbFaceMode->activated(1); }},
        {"TrackBar1", [&] { emit m_dialog->TrackBar1->valueChanged(120); }, false},
        {"TrackBar2", [&] { emit m_dialog->TrackBar2->valueChanged(420); }, false},
        {"TrackBar3", [&] { emit m_dialog->TrackBar3->valueChanged(380); }, false},
    };
    for (const Emitter &e : emitters) {
        SCOPED_TRACE(e.name);
        m_errors.clear();
        EXPECT_NO_THROW(e.emitSignal());
        ASSERT_EQ(m_errors.size(), e.reachesThePicture ? 1 : 0) << m_errors.join(QLatin1Char('|')).toStdString();
        if (e.reachesThePicture)
            EXPECT_TRUE(m_errors.front().contains(QStringLiteral("JPEG"))) << m_errors.front().toStdString();
    }
}

TEST_F(SettingsDialogTest, ClosingBringsBackTodaysMonth)
{
    const QString march = QStringLiteral("2024") + m_window->DateSep + QStringLiteral("03");
    ASSERT_EQ(m_window->lDate->text(), march);

    m_window->ShiftMonth(1);
    ASSERT_NE(m_window->lDate->text(), march);
    showDialog();
    m_dialog->close(); // the frame's close box
    EXPECT_EQ(m_window->lDate->text(), march);

    m_window->ShiftMonth(-14);
    ASSERT_NE(m_window->lDate->text(), march);
    showDialog();
    QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_window->lDate->text(), march);
}

TEST(FontAndColourChooser, ConfirmedGivesFontAndColourCancelledNothing)
{
    QFont font = QApplication::font();
    font.setPointSize(13);
    const QColor colour(0x10, 0x20, 0x30);
    auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ok ? dialog->accept() : dialog->reject();
        });
    };
    answer(true);
    const std::optional<ChosenFont> chosen = ChooseFontAndColor(font, colour, nullptr);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->font.pointSize(), 13);
    EXPECT_EQ(chosen->color, colour);
    answer(false);
    EXPECT_FALSE(ChooseFontAndColor(font, colour, nullptr).has_value());
}
