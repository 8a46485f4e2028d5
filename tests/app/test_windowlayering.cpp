// Layering without the main window: a plain widget to layer, a panel with its
// picture, and one cell on it.
#include "app/windowlayering.h"

#include "app/celltree.h"
#include "app/colourkeyshape.h"
#include "app/imagepanel.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace vostrel;

namespace {

const QColor kBlue(0, 128, 255);

// Every pixel tells where it came from.
QImage positionPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    return img;
}

class WindowLayeringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(300, 200);
        m_main.setGeometry(0, 0, 300, 200);
    }

    QWidget m_window;
    ImagePanel m_main{QStringLiteral("suiImagePanelMain"), &m_window};
    WindowLayering m_layering{m_window, m_main, kBlue};
};

} // namespace

TEST_F(WindowLayeringTest, TheSnapshotIsMadeAgainOnlyWhenWhatItShowsChanged)
{
    m_main.setPicture(positionPicture(120, 80));
    const qint64 first = m_layering.backgroundSnapshot().cacheKey();
    EXPECT_EQ(m_layering.backgroundSnapshot().cacheKey(), first) << "nothing changed: the same image";

    // Each row changes one thing the snapshot shows; the next snapshot is a new image
    // and the one after that is kept again.
    struct Row {
        const char *what;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"window colour", [this] { m_layering.setFormColor(QColor(10, 20, 30)); }},
        {"picture", [this] { m_main.setPicture(positionPicture(100, 90)); }},
        {"picture mode", [this] { m_main.setPictureMode(PictureMode::Stretched); }},
        {"panel size", [this] { m_main.resize(280, 190); }},
    };
    qint64 before = first;
    for (const Row &r : rows) {
        r.change();
        const QImage b = m_layering.backgroundSnapshot();
        EXPECT_NE(b.cacheKey(), before) << r.what;
        EXPECT_EQ(b.size(), m_main.size()) << r.what;
        EXPECT_EQ(m_layering.backgroundSnapshot().cacheKey(), b.cacheKey()) << r.what;
        before = b.cacheKey();
    }
    // The colour change is in the pixels, beside the stretched picture's.
    m_main.setPictureMode(PictureMode::Natural);
    const QImage b = m_layering.backgroundSnapshot();
    EXPECT_EQ(b.pixel(10, 5), qRgb(10, 5, 7));
    EXPECT_EQ(b.pixel(250, 150), QColor(10, 20, 30).rgb());
}

TEST_F(WindowLayeringTest, APictureOfThePanelsSizeIsTheSnapshotItself)
{
    const QImage picture = positionPicture(300, 200);
    m_main.setPicture(picture);
    EXPECT_EQ(m_layering.backgroundSnapshot().cacheKey(), picture.cacheKey());
}

TEST_F(WindowLayeringTest, ACellShowsThePieceBehindItsPanel)
{
    m_main.setPicture(positionPicture(200, 150));
    auto *panel = new ImagePanel(QStringLiteral("p1"), &m_main);
    panel->setGeometry(40, 30, 60, 50);
    auto *tree = new CellTree(1, panel);
    tree->setGeometry(panel->rect());
    const int frame = tree->frameShape() == QFrame::NoFrame ? 0 : 2;

    QImage canvas(tree->size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter p(&canvas);
    m_layering.paintCellBackground(*tree, p);
    p.end();
    for (const QPoint at : {QPoint(0, 0), QPoint(17, 9), QPoint(59, 49)})
        EXPECT_EQ(canvas.pixel(at), qRgb(40 + frame + at.x(), 30 + frame + at.y(), 7)) << at.x() << "," << at.y();
}

TEST_F(WindowLayeringTest, TranslucencyAndColourKeyReachTheWindow)
{
    EXPECT_EQ(m_layering.transparentColorValue(), kBlue) << "the key starts as the window colour";
    m_layering.setAlphaBlendValue(0x180); // only the low byte counts
    EXPECT_EQ(m_layering.alphaBlendValue(), 0x80);
    EXPECT_DOUBLE_EQ(m_window.windowOpacity(), 1.0) << "no translucency while it is off";
    m_layering.setAlphaBlend(true);
    EXPECT_NEAR(m_window.windowOpacity(), 0x80 / 255.0, 0.01);
    m_layering.setAlphaBlend(false);
    EXPECT_DOUBLE_EQ(m_window.windowOpacity(), 1.0);

    EXPECT_FALSE(m_layering.shape().isEnabled());
    m_layering.setTransparentColorValue(QColor(1, 2, 3));
    m_layering.setTransparentColor(true);
    EXPECT_TRUE(m_layering.shape().isEnabled());
    EXPECT_EQ(m_layering.shape().key(), QColor(1, 2, 3));
    m_layering.setTransparentColor(false);
    EXPECT_FALSE(m_layering.shape().isEnabled());
}
