#pragma once
// Process-wide date and time text formats. Start-up fixes the short formats to year
// first with the system's separator; every date text of the program, printed or
// parsed, goes through here.

#include "calendar/daynumber.h"

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace vostrel {

// First non-digit of today's date as the system formats it, "-" when none.
QChar DetectDateSeparator();
// The same scan over a given text (the system's short date text of today).
QChar DetectDateSeparator(const QString &systemShortDateText);

// Sets the separator, short date format "yyyy<sep>MM<sep>dd" and short time "HH:mm:ss".
void SetProcessDateFormats(QChar separator);
QChar DateSeparator();
QString ShortDateFormat();
QString ShortTimeFormat();

// The user's long time format (hours, minutes, seconds as the locale writes them),
// in QDateTime pattern letters; tests may pin it.
QString LongTimeFormat();
// The long time format of a locale as this program writes times: hours, minutes and
// seconds with the locale's own separators, words and AM/PM marker, without a time
// zone. HH:mm:ss when the locale gives nothing usable.
QString LongTimeFormatOf(const QLocale &locale);
// Qt's locale time pattern (which may carry a time zone, CLDR day periods and
// pattern letters Qt does not know) in the pattern letters QTime formatting and the
// time pickers understand. Empty when no hour is left.
QString ProgramTimeFormat(const QString &localePattern);
void SetLongTimeFormat(const QString &format);

QDateTime FromDayNumber(DayNumber value);
DayNumber ToDayNumber(const QDateTime &value);
DayNumber Now();
DayNumber Today();

// Short date text.
QString DateToStr(DayNumber value);
// Long time text.
QString TimeToStr(DayNumber value);
// Short date, a blank and the long time; the time is left out at exactly midnight.
QString DateTimeToStr(DayNumber value);

// Parses year, month, day in short date order separated by the process separator
// (one- or two-digit month and day are fine). False for anything else.
bool TryStrToDate(const QString &text, DayNumber &value);
// As above; throws AppError "'<text>' is not a valid date" on failure.
DayNumber StrToDate(const QString &text);

} // namespace vostrel
