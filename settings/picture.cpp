#include "settings/picture.h"

#include "settings/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace vostrel {

namespace {

// Larger pictures are refused rather than risking a huge allocation from a forged header.
constexpr JDIMENSION maxSide = 16384;
// 64 megapixels (256 MB decoded) is more than any screen shows.
constexpr qint64 maxPixels = qint64(1) << 26;
// A header may claim any size, and libjpeg fills what the data does not cover with
// grey. Real data cannot describe more than about 512 pixels per byte: the least a
// Huffman-coded 8x8 block of one component costs is a bit (a progressive DC scan
// with its shortest code; every other scan can skip whole runs of blocks). Up to
// four megapixels are allowed whatever the file's size.
constexpr qint64 pixelsPerByte = 512;
constexpr qint64 pixelsFreeOfProportion = qint64(4) << 20;

// libjpeg's own error handler ends the process; this one jumps back to the decoder.
struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failJpeg(j_common_ptr cinfo)
{
    auto *errors = reinterpret_cast<JpegErrors *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void noteJpeg(j_common_ptr cinfo, int level)
{
    // Level -1 is a warning: libjpeg carries on over corrupt data and fills what it
    // could not decode with grey. Such a file is one the loader cannot read. Only
    // the warnings about data the picture does not need are let pass.
    if (level >= 0)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_ADOBE_XFORM: // an unknown colour transform code: the usual one is taken
    case JWRN_JFIF_MAJOR:  // a newer JFIF revision
    case JWRN_BOGUS_ICC:   // the colour profile, which is not read
        return;
    default:
        failJpeg(cinfo);
    }
}

// Every object with a destructor lives outside this function, so the jump back from
// libjpeg skips none.
bool decode(jpeg_decompress_struct &cinfo, JpegErrors &errors, const QByteArray &data,
            QImage &image, std::vector<JSAMPLE> &row)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Before anything is allocated for the picture (a progressive one is held whole
    // while it decodes).
    const qint64 pixels = qint64(cinfo.image_width) * qint64(cinfo.image_height);
    if (pixels > pixelsFreeOfProportion + qint64(data.size()) * pixelsPerByte) {
        std::snprintf(errors.message, sizeof errors.message,
                      "the header claims %u x %u pixels, more than %lld bytes of data can hold",
                      cinfo.image_width, cinfo.image_height, static_cast<long long>(data.size()));
        return false;
    }
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > maxSide
        || cinfo.image_height > maxSide || pixels > maxPixels) {
        std::snprintf(errors.message, sizeof errors.message, "Picture too large");
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
#if defined(JCS_EXTENSIONS)
    // libjpeg-turbo writes the picture's own pixel layout, with an opaque fourth byte:
    // no conversion after it.
    if (!cmyk)
        cinfo.out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
#endif
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > maxSide
        || cinfo.output_height > maxSide
        || qint64(cinfo.output_width) * qint64(cinfo.output_height) > maxPixels) {
        std::snprintf(errors.message, sizeof errors.message, "Picture too large");
        return false;
    }
    image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                   QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(errors.message, sizeof errors.message, "Out of memory");
        return false;
    }
    const int channels = cinfo.output_components;
    if (!cmyk && channels == 4) {
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW rows[1] = {image.scanLine(static_cast<int>(cinfo.output_scanline))};
            jpeg_read_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_decompress(&cinfo);
        return true;
    }
    row.resize(static_cast<size_t>(cinfo.output_width) * channels);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        const int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, rows, 1);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
            const JSAMPLE *px = row.data() + static_cast<size_t>(x) * channels;
            if (cmyk) {
                // Adobe writes CMYK inverted, as nearly every CMYK JPEG is.
                const int k = px[3];
                out[x] = qRgb(px[0] * k / 255, px[1] * k / 255, px[2] * k / 255);
            } else {
                out[x] = qRgb(px[0], px[1], px[2]);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

bool DecodeJpeg(const QByteArray &data, QImage &image, QString &error)
{
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = failJpeg;
    errors.pub.emit_message = noteJpeg;
    std::vector<JSAMPLE> row;
    QImage decoded;
    const bool ok = decode(cinfo, errors, data, decoded, row);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        error = QString::fromLocal8Bit(errors.message);
        return false;
    }
    image = decoded;
    return true;
}

QImage LoadPicture(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
        QImage image;
        QString error;
        if (!DecodeJpeg(f.readAll(), image, error))
            throw AppError(QStringLiteral("JPEG error: %1").arg(error));
        return image;
    }
    QImageReader reader(fileName);
    // The header's size, before the reader allocates the picture.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * qint64(size.height()) > maxPixels)
        throw AppError(QStringLiteral("Cannot load picture \"%1\". Picture too large").arg(fileName));
    const QImage image = reader.read();
    if (image.isNull())
        throw AppError(QStringLiteral("Cannot load picture \"%1\". %2").arg(fileName, reader.errorString()));
    return image;
}

} // namespace vostrel
