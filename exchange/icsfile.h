#pragma once
// iCalendar files on disk: read whole (size checked first), written whole or not at
// all. The name "-" stands for standard input or output.

#include "exchange/icsdocument.h"

#include <QString>

namespace vostrel {

IcsDocument ReadIcsFile(const QString &path);

// Writes the bytes to the file in one step: on any failure the file is left as it
// was (a new file is not created). False on failure.
bool WriteIcsFile(const QString &path, const QByteArray &data);

} // namespace vostrel
