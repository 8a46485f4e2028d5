#include "storage/boundedtext.h"

namespace vostrel {

QString CutToUtf8Bytes(const QString &text, int maxBytes)
{
    // No UTF-16 unit takes more than three bytes in UTF-8: short texts fit as they are.
    if (text.size() * 3 <= maxBytes)
        return text;
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char32_t u = text[i].unicode();
        int width = 1;
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            width = 4;
            units = 2;
        } else if (u >= 0x800) {
            width = 3; // also a lone surrogate, which UTF-8 writes as a replacement
        } else if (u >= 0x80) {
            width = 2;
        }
        if (bytes + width > maxBytes)
            break;
        bytes += width;
        i += units;
    }
    return i == text.size() ? text : text.left(i);
}

QString ReplaceLoneSurrogates(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (out.isNull())
            out = text;
        out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out.isNull() ? text : out;
}

QString TrimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace vostrel
