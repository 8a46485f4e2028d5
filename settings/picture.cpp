#include "settings/picture.h"

#include "settings/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace vostrel {

namespace {

// Larger pictures are refused rather than risking a huge allocation from a forged header.
constexpr JDIMENSION maxSide = 16384;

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
    // A file that ends early is filled up with grey by libjpeg; we call it unreadable.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        failJpeg(cinfo);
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
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > maxSide
        || cinfo.output_height > maxSide) {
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
    const QImage image = reader.read();
    if (image.isNull())
        throw AppError(QStringLiteral("Cannot load picture \"%1\". %2").arg(fileName, reader.errorString()));
    return image;
}

} // namespace vostrel
