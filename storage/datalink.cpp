#include "storage/datalink.h"

#include "settings/apperror.h"
#include "storage/textdecode.h"

#include <QFile>

namespace vostrel {

namespace {

// A data link file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxDataLinkBytes = 64 * 1024;

} // namespace

QString ParseDataLink(const QByteArray &bytes)
{
    TextDecodeResult result = TextDecodeResult::Text;
    const QString text = DecodeTextFile(bytes, &result);
    if (result != TextDecodeResult::Text)
        throw AppError(QStringLiteral("The data link file is not a text file"));
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'[')
            continue;
        return line.toString();
    }
    throw AppError(QStringLiteral("The data link file holds no connection string"));
}

QString ReadDataLinkFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot read the data link file \"%1\"").arg(path));
    if (file.size() > kMaxDataLinkBytes)
        throw AppError(QStringLiteral("The data link file is not a text file"));
    return ParseDataLink(file.readAll());
}

} // namespace vostrel
