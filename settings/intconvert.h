#pragma once
// Whole-text integer conversion as the settings texts use it: optional leading
// blanks, an optional sign, then decimal digits or hexadecimal digits after "$",
// "0x" or "x". Nothing may follow. Hexadecimal covers all 32 bits (so "$FFFFFFFF" is
// -1); decimal must fit a signed 32-bit integer.

#include <QString>

namespace vostrel {

bool TryStrToInt(const QString &text, int &value);
// As above; throws AppError "'<text>' is not a valid integer value".
int StrToInt(const QString &text);

} // namespace vostrel
