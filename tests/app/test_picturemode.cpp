// The background picture stretched, fitted or tiled, read back from painted pixels.
#include "app/imagepanel.h"
#include "app/picturemode.h"
#include "settings/settingkeys.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// 20 by 10: columns 0-4 green, 5-9 red, 10-14 blue, 15-19 yellow. Four bands that
// tell which part of the picture lands where.
QImage bands()
{
    QImage img(20, 10, QImage::Format_RGB32);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            img.setPixel(x, y, x < 5 ? qRgb(0, 255, 0) : x < 10 ? qRgb(255, 0, 0) : x < 15 ? qRgb(0, 0, 255)
                                                                                          : qRgb(255, 255, 0));
    return img;
}

QImage paint(PictureMode mode, QSize size = QSize(100, 100))
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black); // the window colour: must not show where the picture covers
    QPainter p(&canvas);
    DrawPicture(p, canvas.rect(), bands(), mode);
    return canvas;
}

int blackPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == 0;
    return n;
}

struct Probe {
    PictureMode mode;
    int x, y;
    QRgb expected;
};

} // namespace

TEST(PictureMode, ThreeModesPlaceThePictureAsNamed)
{
    const QRgb green = qRgb(0, 255, 0), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0);
    // Probes at band centres, away from the smoothed borders.
    const Probe probes[] = {
        // Stretched: 5x across, 10x down; the four bands each 25 wide.
        {PictureMode::Stretched, 12, 50, green}, {PictureMode::Stretched, 37, 50, red},
        {PictureMode::Stretched, 62, 90, blue},  {PictureMode::Stretched, 87, 5, yellow},
        // Fitted: scaled 10x to 200x100 to cover, centred: picture x 5..15 shows, red
        // on the left half and blue on the right; the green and yellow ends are cut.
        {PictureMode::Fitted, 20, 50, red},      {PictureMode::Fitted, 80, 50, blue},
        {PictureMode::Fitted, 20, 2, red},       {PictureMode::Fitted, 80, 97, blue},
        // Tiled: natural size repeated from the top-left corner.
        {PictureMode::Tiled, 2, 2, green},       {PictureMode::Tiled, 22, 12, green},
        {PictureMode::Tiled, 47, 95, red},       {PictureMode::Tiled, 97, 97, yellow},
    };
    for (const Probe &p : probes) {
        const QImage img = paint(p.mode);
        EXPECT_EQ(img.pixel(p.x, p.y) & 0xFFFFFF, p.expected & 0xFFFFFF)
            << PictureModeText(p.mode).toStdString() << " at " << p.x << "," << p.y;
    }
    // No mode leaves a band of the window colour.
    for (PictureMode mode : {PictureMode::Stretched, PictureMode::Fitted, PictureMode::Tiled})
        EXPECT_EQ(blackPixels(paint(mode)), 0) << PictureModeText(mode).toStdString();
    // Natural size leaves the rest: 100x100 less the 20x10 picture.
    EXPECT_EQ(blackPixels(paint(PictureMode::Natural)), 100 * 100 - 20 * 10);
}

TEST(PictureMode, FittedCoversATallWindowToo)
{
    // 40x100: scaled 10x to 200x100, centred: picture x 8..12 shows, red then blue.
    const QImage img = paint(PictureMode::Fitted, QSize(40, 100));
    EXPECT_EQ(blackPixels(img), 0);
    EXPECT_EQ(img.pixel(5, 50) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(35, 50) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
}

TEST(PictureMode, SettingTextsAndDefault)
{
    const std::pair<const char *, PictureMode> rows[] = {
        {"fitted", PictureMode::Fitted}, {"stretched", PictureMode::Stretched}, {"tiled", PictureMode::Tiled},
        {" Tiled ", PictureMode::Tiled}, {"", PictureMode::Fitted},             {"centre", PictureMode::Fitted},
    };
    for (const auto &[text, mode] : rows) {
        EXPECT_EQ(PictureModeFromText(QString::fromLatin1(text)), mode) << text;
    }
    EXPECT_EQ(PictureModeFromText(QString::fromLatin1(keys::FaceMode.defaultValue)), PictureMode::Fitted);
    for (PictureMode mode : {PictureMode::Fitted, PictureMode::Stretched, PictureMode::Tiled})
        EXPECT_EQ(PictureModeFromText(PictureModeText(mode)), mode);
}

TEST(PictureMode, PanelDrawsInItsMode)
{
    ImagePanel panel(QStringLiteral("suiImagePanelMain"), nullptr);
    panel.resize(100, 100);
    panel.setColor(Qt::black);
    panel.setPicture(bands());
    panel.setPictureMode(PictureMode::Stretched);
    QImage img = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(blackPixels(img), 0);
    EXPECT_EQ(img.pixel(87, 50) & 0xFFFFFF, qRgb(255, 255, 0) & 0xFFFFFF);
    panel.setPictureMode(PictureMode::Natural);
    img = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(blackPixels(img), 100 * 100 - 20 * 10);
}
