#include "queryfilter.h"

namespace vostrel {

namespace {

bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

int Utf8Length(char32_t c)
{
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    return 4;
}

} // namespace

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && IsBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString CutToUtf8Bytes(const QString &text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const int length = Utf8Length(c);
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

QueryFilter MakeQueryFilter(const QDate &first, const QDate &last, const QString &titleText,
                            int statusIndex)
{
    QueryFilter filter;
    filter.AfterTime = EncodeDate(first.year(), first.month(), first.day()) - 1 + EncodeTime(23, 59, 59);
    filter.BeforeTime = EncodeDate(last.year(), last.month(), last.day()) + 1;
    filter.TitlePart = CutToUtf8Bytes(TrimBlanks(titleText), kTitlePartMaxBytes);
    filter.StatusIndex = statusIndex < 0 ? -1 : statusIndex;
    return filter;
}

QString SearchPiece(const QueryFilter &filter) { return TrimBlanks(filter.TitlePart); }

} // namespace vostrel
