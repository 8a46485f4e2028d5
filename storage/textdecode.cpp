#include "storage/textdecode.h"

#include <QStringDecoder>

namespace vostrel {

namespace {

bool looksLikeBareUtf16Le(const QByteArray &bytes)
{
    // ASCII text written as UTF-16LE without a mark: a zero at every odd offset.
    if (bytes.size() < 4 || bytes.size() % 2 != 0)
        return false;
    for (qsizetype i = 1; i < bytes.size(); i += 2) {
        if (bytes[i] != '\0' || bytes[i - 1] == '\0')
            return false;
    }
    return true;
}

bool hasControlCharacters(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n' && u != 0x1a)
            return true;
    }
    return false;
}

bool hasLoneSurrogates(const QString &text)
{
    // The UTF-16 decoders pass unpaired surrogates through unchecked.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

} // namespace

QString DecodeTextFile(const QByteArray &bytes, TextDecodeResult *result)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    QByteArray body = bytes;
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        body = bytes.mid(3);
    } else if (looksLikeBareUtf16Le(bytes)) {
        encoding = QStringConverter::Utf16LE;
    }

    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(body);
    TextDecodeResult r = TextDecodeResult::Text;
    if (hasControlCharacters(text))
        r = TextDecodeResult::Binary;
    else if (decoder.hasError() || hasLoneSurrogates(text) || (encoding != QStringConverter::Utf8 && body.size() % 2 != 0))
        r = TextDecodeResult::Lossy;
    if (result)
        *result = r;
    return text;
}

} // namespace vostrel
