#pragma once
// Decoding of the small text files the program is given (the INI file, data link
// files): UTF-16 with a byte-order mark as Windows tools write them, or UTF-8.

#include <QByteArray>
#include <QString>

namespace vostrel {

enum class TextDecodeResult {
    Text,   // decoded cleanly
    Lossy,  // not valid in any encoding tried; decoded with replacement characters
    Binary, // holds NUL or other control bytes that no text file has
};

// UTF-16LE/BE by their byte-order mark, UTF-16LE without a mark when every other
// byte is zero, otherwise UTF-8 (an optional mark is dropped).
QString DecodeTextFile(const QByteArray &bytes, TextDecodeResult *result = nullptr);

} // namespace vostrel
