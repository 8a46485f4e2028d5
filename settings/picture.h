#pragma once
// The background picture loader. The format follows the file's extension: "jpg" and
// "jpeg" (any case) are decoded with libjpeg, everything else by Qt's image readers.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vostrel {

// Throws AppError when the file cannot be read or decoded (a cut-off JPEG included).
QImage LoadPicture(const QString &fileName);

// Decodes JPEG data; false with a message when it cannot. Never ends the process.
bool DecodeJpeg(const QByteArray &data, QImage &image, QString &error);

} // namespace vostrel
