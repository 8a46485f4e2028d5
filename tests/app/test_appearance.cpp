// Applying a look to the real main window (offscreen).
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/tfvostrel.h"
#include "app/windowlayering.h"
#include "forms/services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace vostrel;

namespace {

class AppearanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("s.ini")).toLocal8Bit());
        // No program folder of its own: start-up stops at the database, and the session
        // start entry never reaches the user's own configuration.
        m_services.programFolder = m_dir.path();
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        m_services.errorBox = [this](const QString &t) { m_errors << t; };
    }
    QTemporaryDir m_dir;
    QStringList m_errors;
    Services m_services;
};

QString pictureInFolder(const QString &folder, const QString &name, const QColor &color)
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(color);
    const QString path = folder + QLatin1Char('/') + name;
    img.save(path, "PNG");
    return path;
}

// A sample text drawn in a font, as a label draws with it.
QImage Rendered(const QFont &font)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vostrel <!> 2024"));
    return image;
}

} // namespace

TEST_F(AppearanceTest, LookReachesCellsPanelsAndLabels)
{
    TFVostrel w(m_services);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(11);
    *w.Appearance.FormFont = font;
    w.Appearance.FormColor = 0x00FF00; // lime
    AppearanceSettings r = w.Appearance;
    r.WeekColor = 0x0000FF;  // red
    r.OtherColor = 0xFF0000; // blue
    w.Appearance.WeekColor = 0xFFFFFF; // the copy, not the window's record, gives text colours
    w.ApplyAppearance(r);

    CellTree *sunday = w.cellTree(1);
    CellTree *monday = w.cellTree(2);
    EXPECT_EQ(sunday->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(sunday->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(monday->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(sunday->font().family(), font.family());
    EXPECT_EQ(w.header(7)->fontColor(), QColor(255, 0, 0));
    EXPECT_EQ(w.header(4)->fontColor(), QColor(0, 0, 255));
    EXPECT_EQ(w.suiImagePanelHint->fontColor(), QColor(0, 0, 255));
    EXPECT_EQ(w.cellPanel(3)->color(), QColor(0, 255, 0));
    EXPECT_EQ(w.suiImagePanelMain->color(), QColor(0, 255, 0));
    // Labels take only the font's name; size stays.
    const int dateSize = w.lDate->font().pixelSize();
    EXPECT_EQ(w.lDate->font().family(), font.family());
    EXPECT_EQ(w.lDate->font().pixelSize(), dateSize);
    EXPECT_EQ(w.layering().transparentColorValue(), QColor(0, 255, 0));
}

TEST_F(AppearanceTest, LabelsKeepTheirOwnSizeStyleAndColourWithAnyWindowFont)
{
    // Window fonts as a font dialog may give them: with a style name of their own, bold,
    // or slanted. The bottom labels take only the face name, whatever the window
    // font's weight, slant or style name; so do the search label and the date labels.
    struct Label {
        QLabel *TFVostrel::*label;
        const char *name;
        bool bold;
        bool italic;
    };
    const Label labels[] = {
        {&TFVostrel::Label1, "Label1", true, true}, {&TFVostrel::lQQ, "lQQ", false, false},
        {&TFVostrel::lDate, "lDate", false, false}, {&TFVostrel::Label4, "Label4", true, false},
        {&TFVostrel::Label2, "Label2", false, false},
    };
    QFont oblique(QStringLiteral("DejaVu Sans"));
    oblique.setPointSize(9);
    oblique.setStyleName(QStringLiteral("Oblique"));
    QFont bookStyle(QStringLiteral("DejaVu Serif"));
    bookStyle.setPointSize(14);
    bookStyle.setStyleName(QStringLiteral("Book"));
    QFont boldItalic(QStringLiteral("DejaVu Sans"));
    boldItalic.setPointSize(12);
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    for (const QFont &font : {oblique, bookStyle, boldItalic}) {
        TFVostrel w;
        std::map<std::string, std::pair<int, QColor>> before;
        for (const Label &l : labels)
            before[l.name] = {(w.*l.label)->font().pixelSize(), (w.*l.label)->palette().color(QPalette::WindowText)};
        *w.Appearance.FormFont = font;
        w.ApplyAppearance(w.Appearance);
        for (const Label &l : labels) {
            QLabel *label = w.*l.label;
            const std::string what = std::string(l.name) + " with " + font.toString().toStdString();
            // What is drawn: the face the label resolves to.
            // What is drawn: the glyphs of the label's font are those of the face name
            // at the label's own size, weight and slant.
            QFont expected(font.family());
            expected.setPixelSize(before[l.name].first);
            expected.setBold(l.bold);
            expected.setItalic(l.italic);
            EXPECT_TRUE(Rendered(label->font()) == Rendered(expected)) << what;
            EXPECT_EQ(label->font().family(), font.family()) << what;
            EXPECT_EQ(label->font().pixelSize(), before[l.name].first) << what;
            EXPECT_EQ(label->palette().color(QPalette::WindowText), before[l.name].second) << what;
        }
    }
}

TEST_F(AppearanceTest, PictureLoadedOnlyWithoutColourKey)
{
    const QString path = pictureInFolder(m_dir.path(), QStringLiteral("look-test.png"), Qt::magenta);
    TFVostrel w(m_services);
    w.Appearance.Face = QStringLiteral("look-test.png");
    w.N4->setChecked(true);
    w.ApplyAppearance(w.Appearance);
    EXPECT_TRUE(w.suiImagePanelMain->picture().isNull());

    w.N4->setChecked(false);
    w.ApplyAppearance(w.Appearance);
    ASSERT_FALSE(w.suiImagePanelMain->picture().isNull());
    EXPECT_EQ(w.suiImagePanelMain->picture().pixelColor(0, 0), QColor(Qt::magenta));

    // A missing file keeps the current picture.
    w.Appearance.Face = QStringLiteral("no-such-picture.png");
    w.ApplyAppearance(w.Appearance);
    EXPECT_EQ(w.suiImagePanelMain->picture().size(), QSize(20, 10));
    QFile::remove(path);
}

TEST_F(AppearanceTest, AlphaTakesTheLowByte)
{
    TFVostrel w(m_services);
    w.Appearance.AlphaBlendValue = 0x1FF;
    w.ApplyAppearance(w.Appearance);
    EXPECT_EQ(w.layering().alphaBlendValue(), 0xFF);
}
