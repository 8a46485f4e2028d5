#include "settings/apperror.h"
#include "settings/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// Left half orange-red, right half blue: easy to recognise after lossy coding.
QImage sample()
{
    QImage img(64, 48, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 32, 48, QColor(240, 80, 20));
    p.fillRect(32, 0, 32, 48, QColor(20, 40, 220));
    return img;
}

QByteArray jpegBytes(int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(sample().save(&buffer, "JPG", quality));
    return bytes;
}

void expectNear(QRgb got, QColor want)
{
    EXPECT_NEAR(qRed(got), want.red(), 12);
    EXPECT_NEAR(qGreen(got), want.green(), 12);
    EXPECT_NEAR(qBlue(got), want.blue(), 12);
}

class Picture : public ::testing::Test {
protected:
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    void expectError(const QString &path)
    {
        try {
            LoadPicture(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const AppError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Picture, GoodJpegDecodes)
{
    for (const char *name : {"a.jpg", "b.JPG", "c.Jpeg"}) {
        const QImage img = LoadPicture(file(QLatin1String(name), jpegBytes()));
        ASSERT_EQ(img.size(), QSize(64, 48)) << name;
        expectNear(img.pixel(8, 24), QColor(240, 80, 20));
        expectNear(img.pixel(56, 24), QColor(20, 40, 220));
    }
}

TEST_F(Picture, GreyJpegDecodes)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sample().convertToFormat(QImage::Format_Grayscale8).save(&buffer, "JPG"));
    const QImage img = LoadPicture(file(QStringLiteral("g.jpg"), bytes));
    ASSERT_EQ(img.size(), QSize(64, 48));
    EXPECT_EQ(qRed(img.pixel(8, 8)), qBlue(img.pixel(8, 8)));
}

TEST_F(Picture, CutOffOrCorruptJpegIsAnErrorNotACrash)
{
    const QByteArray good = jpegBytes();
    expectError(file(QStringLiteral("half.jpg"), good.left(good.size() / 2)));
    expectError(file(QStringLiteral("header.jpg"), good.left(20)));
    expectError(file(QStringLiteral("empty.jpg"), QByteArray()));
    expectError(file(QStringLiteral("junk.jpg"), QByteArray(500, 'x')));
    QByteArray scrambled = good;
    for (int i = 200; i < scrambled.size() - 2; i += 7)
        scrambled[i] = static_cast<char>(0xFF);
    // Heavy damage may still decode to a (garbled) picture; it must come back either way.
    try {
        LoadPicture(file(QStringLiteral("scrambled.jpg"), scrambled));
    } catch (const AppError &) {
    }
    // A PNG named .jpg goes to the JPEG decoder, which refuses it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    sample().save(&buffer, "PNG");
    expectError(file(QStringLiteral("png.jpg"), png));
}

TEST_F(Picture, OtherFormatsGoThroughQt)
{
    const QString path = m_dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(sample().save(path, "PNG"));
    const QImage img = LoadPicture(path);
    ASSERT_EQ(img.size(), QSize(64, 48));
    EXPECT_EQ(QColor(img.pixel(8, 24)), QColor(240, 80, 20));
    expectError(file(QStringLiteral("bad.bmp"), QByteArray("BM not really")));
    expectError(m_dir.filePath(QStringLiteral("missing.jpg")));
    expectError(m_dir.filePath(QStringLiteral("missing.png")));
}

TEST(DefaultPicture, ShippedBackgroundDecodesAtTheDesignedSize)
{
    const QImage img = LoadPicture(QStringLiteral(VOSTREL_RESOURCES_DIR "/girl.JPG"));
    EXPECT_EQ(img.size(), QSize(736, 580));
}
