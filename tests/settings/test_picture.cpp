#include "settings/apperror.h"
#include "settings/picture.h"

#include <QBuffer>
#include <QDir>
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
        // Stored opaque, as a 32-bit picture without alpha must be (pixel() would
        // hide it).
        EXPECT_EQ(img.format(), QImage::Format_RGB32);
        EXPECT_EQ(qAlpha(reinterpret_cast<const QRgb *>(img.constScanLine(24))[8]), 255);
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

namespace {

// The offset of the first marker `code` (0xFF code) in JPEG bytes, -1 when none.
qsizetype markerAt(const QByteArray &jpeg, unsigned char code)
{
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) == code)
            return i;
    }
    return -1;
}

// The picture's header made to claim another size; the data stays as it is.
QByteArray claimingSize(QByteArray jpeg, int width, int height)
{
    const qsizetype sof = markerAt(jpeg, 0xC0);
    EXPECT_GT(sof, 0);
    // FF C0, length (2), precision (1), height (2), width (2).
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

// CRC-32 as PNG chunks carry it (ISO 3309, as in PNG's annex D).
quint32 crc32(const QByteArray &bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= uchar(b);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray plainJpeg(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buffer, "JPG", 75));
    return bytes;
}

} // namespace

TEST_F(Picture, HeaderClaimingFarMorePixelsThanItsDataIsRefusedBeforeDecoding)
{
    // A few hundred bytes claiming 16,384 x 16,384: once a 1 GB grey picture.
    const QByteArray forged = claimingSize(plainJpeg(8, 8), 16384, 16384);
    ASSERT_LT(forged.size(), 1000);
    QImage image;
    QString error;
    EXPECT_FALSE(DecodeJpeg(forged, image, error));
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(error.contains(QStringLiteral("16384 x 16384"))) << error.toStdString();
    expectError(file(QStringLiteral("forged.jpg"), forged));
    // Also when the claim stays under the side limit but not under the data's worth.
    EXPECT_FALSE(DecodeJpeg(claimingSize(plainJpeg(8, 8), 4000, 4000), image, error));

    // Real pictures of that size are not refused: a plain black one is the most a
    // file of its size can hold with ordinary coding.
    for (const QSize size : {QSize(2400, 1800), QSize(4096, 4096)}) {
        const QByteArray real = plainJpeg(size.width(), size.height());
        ASSERT_TRUE(DecodeJpeg(real, image, error)) << error.toStdString() << " " << real.size();
        EXPECT_EQ(image.size(), size);
    }
}

TEST_F(Picture, CorruptDataThatLibjpegOnlyWarnsAboutIsAnError)
{
    const QByteArray good = jpegBytes();
    const qsizetype sos = markerAt(good, 0xDA);
    const qsizetype eoi = good.size() - 2;
    ASSERT_GT(sos, 0);
    ASSERT_EQ(uchar(good[eoi + 1]), 0xD9);
    const qsizetype dataStart = sos + 2 + ((uchar(good[sos + 2]) << 8) | uchar(good[sos + 3]));
    struct Row {
        const char *what;
        QByteArray bytes;
    };
    const Row rows[] = {
        // The scan stops early at the end marker: the rest would be grey.
        {"scan data cut short", good.left(dataStart + (eoi - dataStart) / 3) + good.mid(eoi)},
        // Bytes between two header segments that belong to neither.
        {"stray bytes before a marker", good.left(sos) + QByteArray("junk") + good.mid(sos)},
        // A restart marker in a picture that has no restart interval.
        {"restart marker in the scan",
         good.left(dataStart + 40) + QByteArray("\xFF\xD0", 2) + good.mid(dataStart + 40)},
    };
    for (const Row &r : rows) {
        QImage image;
        QString error;
        EXPECT_FALSE(DecodeJpeg(r.bytes, image, error)) << r.what;
        EXPECT_TRUE(image.isNull()) << r.what;
        EXPECT_FALSE(error.isEmpty()) << r.what;
        expectError(file(QStringLiteral("corrupt.jpg"), r.bytes));
    }
}

TEST_F(Picture, OtherFormatsClaimingAHugeSizeAreRefusedBeforeReading)
{
    // A PNG header for 20,000 x 20,000 pixels (1.6 GB decoded) with nothing behind it.
    const QByteArray ihdr = QByteArray::fromHex("4948445200004e2000004e200806000000");
    const quint32 crc = crc32(ihdr);
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d") + ihdr;
    const auto appendCrc = [&png](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png += char((value >> shift) & 0xFF);
    };
    appendCrc(crc);
    // An empty data chunk and the end: the reader gets as far as the pixels.
    png += QByteArray::fromHex("00000000") + QByteArray("IDAT");
    appendCrc(crc32("IDAT"));
    png += QByteArray::fromHex("0000000049454e44ae426082");
    const QString path = file(QStringLiteral("huge.png"), png);
    try {
        LoadPicture(path);
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("too large"))) << e.message().toStdString();
    }
}

TEST(FuzzSeeds, EverySeedPictureDecodes)
{
    // The fuzz target starts from these; each must be a good picture of its coding.
    const QDir seeds(QStringLiteral(VOSTREL_JPEG_SEEDS_DIR));
    const QStringList names = seeds.entryList(QDir::Files);
    EXPECT_GE(names.size(), 9);
    for (const QString &name : names) {
        QFile f(seeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QImage image;
        QString error;
        EXPECT_TRUE(DecodeJpeg(f.readAll(), image, error)) << name.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(image.size(), QSize(40, 24)) << name.toStdString();
    }
}
