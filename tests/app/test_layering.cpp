// Translucency, the colour key and the see-through cells of the main window, checked
// on its pixels (offscreen rendering is exact).
#include "tests/app/monthfixture.h"

#include "app/picturemode.h"
#include "app/celltree.h"
#include "app/colourkeyshape.h"
#include "app/imagepanel.h"
#include "app/tfvostrel.h"
#include "app/windowlayering.h"
#include "forms/errorbox.h"
#include "settings/registry.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace vostrel;

namespace {

// The designed window colour 0xFF8000 (0x00BBGGRR): red 0, green 128, blue 255.
const QColor kKey(0, 128, 255);

// A picture whose every pixel tells where it came from.
QImage positionPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16));
    return img;
}

// Lets the lists lay out their nodes and the window repaint.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QRegion pixelByPixel(const QImage &img, QRgb key)
{
    QRegion r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (key & 0xFFFFFF))
                r += QRect(x, y, 1, 1);
    return r;
}

// A window in a private program folder with the designed size and the default
// picture beside it.
class LayeringTest : public test::MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        writeIni(10000);
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("girl.JPG")),
                    m_dir.filePath(QStringLiteral("girl.JPG")));
        RegWriteString(QStringLiteral("Width"), QStringLiteral("736"));
        RegWriteString(QStringLiteral("Height"), QStringLiteral("580"));
    }

    TFVostrel *shownWindow()
    {
        TFVostrel &w = start();
        w.show();
        QApplication::processEvents();
        return &w;
    }
};

} // namespace

TEST(NonKeyRegion, MatchesThePixels)
{
    const QRgb key = kKey.rgb();
    QImage img(9, 7, QImage::Format_RGB32);
    img.fill(key);
    EXPECT_TRUE(NonKeyRegion(img, key).isEmpty());

    // Two rows with the same spans make one band; a near-key colour is not the key.
    img.setPixel(1, 1, qRgb(255, 255, 255));
    img.setPixel(2, 1, qRgb(255, 255, 255));
    img.setPixel(1, 2, qRgb(255, 255, 255));
    img.setPixel(2, 2, qRgb(255, 255, 255));
    img.setPixel(5, 4, qRgb(0, 128, 254));
    img.setPixel(8, 6, qRgb(0, 0, 0));
    const QRegion r = NonKeyRegion(img, key);
    EXPECT_TRUE((r ^ pixelByPixel(img, key)).isEmpty());
    EXPECT_TRUE(r.contains(QPoint(5, 4)));
    EXPECT_FALSE(r.contains(QPoint(3, 1)));
    EXPECT_EQ(r.rectCount(), 3); // rows 1-2 in one rectangle, (5,4), (8,6)

    // A busy picture: same region as pixel by pixel.
    QImage busy = positionPicture(64, 48);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            if ((x * 7 + y * 3) % 5 < 2)
                busy.setPixel(x, y, key);
    EXPECT_TRUE((NonKeyRegion(busy, key) ^ pixelByPixel(busy, key)).isEmpty());
}

TEST_F(LayeringTest, CellsShowTheBackgroundPictureBehindThem)
{
    auto w = shownWindow();
    // Smaller than the window: cells past its right edge show the window colour.
    const QImage picture = positionPicture(600, 500);
    w->suiImagePanelMain->setPictureMode(PictureMode::Natural); // at its own size, from the top left
    w->suiImagePanelMain->setPicture(picture);
    QApplication::processEvents();

    // Cell 20 (row 2, Friday) lies at (520, 213): W = 104, H = 86 at the designed size.
    const QImage cell20 = w->cellTree(20)->grab().toImage();
    ASSERT_EQ(w->cellPanel(20)->pos(), QPoint(520, 213));
    for (const QPoint p : {QPoint(0, 0), QPoint(40, 50), QPoint(79, 85)})
        EXPECT_EQ(cell20.pixel(p), picture.pixel(QPoint(520, 213) + p)) << p.x() << "," << p.y();
    EXPECT_EQ(cell20.pixel(QPoint(103, 85)), kKey.rgb()); // x 623 is past the picture

    // The snapshot is the main panel's size: window colour, picture at (0, 0).
    const QImage b = w->BackgroundSnapshot();
    EXPECT_EQ(b.size(), QSize(736, 580));
    EXPECT_EQ(b.pixel(599, 499), picture.pixel(599, 499));
    EXPECT_EQ(b.pixel(700, 10), kKey.rgb());

    // A new picture shows at once, and a new window colour too.
    const QImage flipped = picture.mirrored(true, true);
    w->suiImagePanelMain->setPicture(flipped);
    EXPECT_EQ(w->cellTree(20)->grab().toImage().pixel(40, 50), flipped.pixel(560, 263));
    w->Appearance.FormColor = 0x00FF00; // green
    w->ApplyAppearance(w->Appearance); // also loads the picture beside the executable
    w->suiImagePanelMain->setPictureMode(PictureMode::Natural);
    w->suiImagePanelMain->setPicture(picture);
    EXPECT_EQ(w->cellTree(7)->grab().toImage().pixel(103, 85), qRgb(0, 255, 0));
}

// A picture made for the window covers it whole: the cells show it and the snapshot
// is that picture itself, not a second window-sized copy; a smaller one is composed
// again on the window colour.
TEST_F(LayeringTest, AWindowSizedPictureIsItsOwnSnapshot)
{
    auto w = shownWindow();
    const QImage picture = positionPicture(736, 580).convertToFormat(QImage::Format_RGB32);
    // Every mode draws a picture of the panel's own size 1:1.
    for (PictureMode mode : {PictureMode::Natural, PictureMode::Fitted, PictureMode::Stretched, PictureMode::Tiled}) {
        w->suiImagePanelMain->setPictureMode(mode);
        w->suiImagePanelMain->setPicture(picture);
        QApplication::processEvents();
        const QImage cell20 = w->cellTree(20)->grab().toImage();
        for (const QPoint p : {QPoint(0, 0), QPoint(40, 50), QPoint(103, 85)})
            EXPECT_EQ(cell20.pixel(p), picture.pixel(QPoint(520, 213) + p))
                << int(mode) << ": " << p.x() << "," << p.y();
        EXPECT_EQ(w->BackgroundSnapshot().cacheKey(), picture.cacheKey());
    }

    w->suiImagePanelMain->setPictureMode(PictureMode::Natural); // at its own size, from the top left
    const QImage smaller = positionPicture(600, 500);
    w->suiImagePanelMain->setPicture(smaller);
    const QImage b = w->BackgroundSnapshot();
    EXPECT_EQ(b.size(), QSize(736, 580));
    EXPECT_EQ(b.pixel(599, 499), smaller.pixel(599, 499));
    EXPECT_EQ(b.pixel(700, 10), kKey.rgb());
    EXPECT_EQ(w->cellTree(7)->grab().toImage().pixel(103, 85), kKey.rgb());
}

TEST_F(LayeringTest, TextsStayOverTheSeeThroughBackground)
{
    auto w = shownWindow();
    w->suiImagePanelMain->setPicture(positionPicture(736, 580));
    auto *node = new QTreeWidgetItem(QStringList{QStringLiteral("██████")});
    w->cellTree(1)->addTopLevelItem(node);
    const QImage cell = w->cellTree(1)->grab().toImage();
    const QRect text = w->cellTree(1)->visualItemRect(node);
    // Somewhere along the text row the text colour (the stored look's, applied at
    // start-up) covers the picture.
    const QRgb ink = w->cellTree(1)->palette().color(QPalette::Text).rgb();
    int covered = 0;
    for (int x = text.left(); x <= text.right(); ++x)
        covered += cell.pixel(x, text.center().y()) == ink;
    EXPECT_GT(covered, 10);
}

TEST_F(LayeringTest, ColourKeyOnRemovesThePictureAndShapesTheWindow)
{
    auto w = shownWindow();
    ASSERT_FALSE(w->N4->isChecked());
    ASSERT_FALSE(w->suiImagePanelMain->picture().isNull()) << "the default picture beside the executable";
    ASSERT_TRUE(w->windowHandle()->mask().isEmpty());

    w->N4Click();
    QApplication::processEvents();
    EXPECT_TRUE(w->N4->isChecked());
    EXPECT_TRUE(w->layering().transparentColor());
    EXPECT_EQ(w->layering().transparentColorValue(), kKey);
    EXPECT_EQ(RegReadString(QStringLiteral("TransparentColor")), QStringLiteral("1"));
    EXPECT_TRUE(w->suiImagePanelMain->picture().isNull());

    // Every pixel left in the window colour is out of the shape; the texts are in it.
    const QImage shot = w->grab().toImage();
    const QRegion shape = w->windowHandle()->mask();
    EXPECT_EQ(shot.pixel(50, 100), kKey.rgb()); // inside cell 1, no text
    EXPECT_FALSE(shape.contains(QPoint(50, 100)));
    EXPECT_TRUE((shape ^ NonKeyRegion(shot, kKey.rgb())).isEmpty());
    const QRect plus(w->lAdd->mapTo(w, QPoint(0, 0)), w->lAdd->size());
    int inShape = 0;
    for (int y = plus.top(); y <= plus.bottom(); ++y)
        for (int x = plus.left(); x <= plus.right(); ++x)
            if (shot.pixel(x, y) == qRgb(255, 255, 255)) {
                ++inShape;
                EXPECT_TRUE(shape.contains(QPoint(x, y)));
            }
    EXPECT_GT(inShape, 0) << "the white '+' stays visible";

    // The shape follows what is painted next.
    auto *node = new QTreeWidgetItem(QStringList{QStringLiteral("██████")});
    w->cellTree(1)->addTopLevelItem(node);
    settle();
    const QPoint onText = w->cellTree(1)->viewport()->mapTo(
        w, w->cellTree(1)->visualItemRect(node).topLeft() + QPoint(4, 6));
    EXPECT_TRUE(w->windowHandle()->mask().contains(onText));
    EXPECT_TRUE((w->windowHandle()->mask() ^ NonKeyRegion(w->grab().toImage(), kKey.rgb())).isEmpty());

    // Off: the whole window again, with the picture and the see-through cells.
    w->N4Click();
    QApplication::processEvents();
    EXPECT_FALSE(w->N4->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("TransparentColor")), QStringLiteral("0"));
    EXPECT_TRUE(w->windowHandle()->mask().isEmpty());
    const QImage picture = w->suiImagePanelMain->picture();
    ASSERT_FALSE(picture.isNull());
    const QPoint inCell(60, 80);
    EXPECT_EQ(w->cellTree(9)->grab().toImage().pixel(inCell),
              picture.pixel(w->cellPanel(9)->pos() + inCell));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(LayeringTest, KeyOnAtStartUpAndWithAMissingPicture)
{
    RegWriteString(QStringLiteral("TransparentColor"), QStringLiteral("1"));
    RegWriteString(QStringLiteral("Face"), QStringLiteral("no-such-picture.jpg"));
    auto w = shownWindow();
    EXPECT_TRUE(w->N4->isChecked());
    EXPECT_FALSE(w->windowHandle()->mask().isEmpty());
    EXPECT_FALSE(w->windowHandle()->mask().contains(QPoint(50, 100)));
    // Turning the key off without the picture file: the window shows its colour.
    w->N4Click();
    EXPECT_TRUE(w->suiImagePanelMain->picture().isNull());
    EXPECT_EQ(w->cellTree(9)->grab().toImage().pixel(60, 80), kKey.rgb());
}

TEST_F(LayeringTest, TranslucencyAndItsStoredFlag)
{
    auto w = shownWindow();
    w->N3Click();
    EXPECT_TRUE(w->N3->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AlphaBlend")), QStringLiteral("1"));
    EXPECT_NEAR(w->windowOpacity(), 100 / 255.0, 0.01);

    // The colour key goes on and off under translucency, which stays as it was.
    w->N4Click();
    EXPECT_TRUE(w->layering().alphaBlend());
    EXPECT_NEAR(w->windowOpacity(), 100 / 255.0, 0.01);
    w->N4Click();
    EXPECT_TRUE(w->layering().alphaBlend());

    w->N3Click();
    EXPECT_FALSE(w->N3->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AlphaBlend")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
}
