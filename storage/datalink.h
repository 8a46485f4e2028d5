#pragma once
// OLE DB data link files: a "[oledb]" header, comment lines, and one line holding
// the connection string. Windows writes them as UTF-16; plain UTF-8 is read too.

#include <QByteArray>
#include <QString>

namespace vostrel {

// The connection string a data link file holds. Throws AppError when the bytes are
// not text or hold no connection string.
QString ParseDataLink(const QByteArray &bytes);
// The same from a file; also throws when the file cannot be read.
QString ReadDataLinkFile(const QString &path);

} // namespace vostrel
