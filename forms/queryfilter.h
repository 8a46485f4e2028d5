#pragma once
// The conditions of a plan query, handed by value from the query dialog to the
// task list that runs it.

#include "daynumber.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace vostrel {

inline constexpr int kTitlePartMaxBytes = 100;

struct QueryFilter {
    DayNumber AfterTime = 0;      // exclusive: 23:59:59 of the day before the range
    DayNumber BeforeTime = 0;     // exclusive: 00:00:00 of the day after the range
    QString TitlePart;            // at most kTitlePartMaxBytes UTF-8 bytes; empty: any text
    std::int32_t StatusIndex = -1; // status code to match; -1: any status
};

// Drops leading and trailing blanks and control characters (everything up to U+0020).
QString TrimBlanks(const QString &text);
// The longest prefix of at most maxBytes UTF-8 bytes that ends on a character boundary.
QString CutToUtf8Bytes(const QString &text, int maxBytes);

// The filter for the days first..last (the time of day plays no part), a search text
// as typed and the chosen status (-1 for none).
QueryFilter MakeQueryFilter(const QDate &first, const QDate &last, const QString &titleText,
                            int statusIndex);

// The piece of text the statement looks for: TitlePart trimmed once more (the cut
// can leave a blank at its end); empty when there is no text condition.
QString SearchPiece(const QueryFilter &filter);

} // namespace vostrel
