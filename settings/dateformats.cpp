#include "settings/dateformats.h"

#include "settings/apperror.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace vostrel {

namespace {

struct Formats {
    QChar separator = QLatin1Char('-');
    QString shortDate = QStringLiteral("yyyy-MM-dd");
    QString shortTime = QStringLiteral("HH:mm:ss");
    QString longTime;
    bool longTimePinned = false;
};

Formats &formats()
{
    static Formats f;
    return f;
}

QString systemLongTimeFormat()
{
    // Qt's long format carries the time zone ("t"); the user's long time format of
    // the desktop convention has none.
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    f.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*$")));
    f.remove(QRegularExpression(QStringLiteral("^\\s*t+\\s*")));
    if (f.trimmed().isEmpty())
        f = QStringLiteral("HH:mm:ss");
    return f.trimmed();
}

} // namespace

QChar DetectDateSeparator(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return c;
    }
    return QLatin1Char('-');
}

QChar DetectDateSeparator()
{
    const QLocale sys = QLocale::system();
    return DetectDateSeparator(sys.toString(QDate::currentDate(), QLocale::ShortFormat));
}

void SetProcessDateFormats(QChar separator)
{
    Formats &f = formats();
    f.separator = separator;
    f.shortDate = QStringLiteral("yyyy") + separator + QStringLiteral("MM") + separator
        + QStringLiteral("dd");
    f.shortTime = QStringLiteral("HH:mm:ss");
}

QChar DateSeparator() { return formats().separator; }
QString ShortDateFormat() { return formats().shortDate; }
QString ShortTimeFormat() { return formats().shortTime; }

QString LongTimeFormat()
{
    Formats &f = formats();
    if (!f.longTimePinned && f.longTime.isEmpty())
        f.longTime = systemLongTimeFormat();
    return f.longTime;
}

void SetLongTimeFormat(const QString &format)
{
    formats().longTime = format;
    formats().longTimePinned = !format.isEmpty();
}

QDateTime FromDayNumber(DayNumber value)
{
    const CivilDate d = DecodeDate(value);
    const ClockTime t = DecodeTime(value);
    return QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second, t.msec));
}

DayNumber ToDayNumber(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime({d.year(), d.month(), d.day()},
                          {t.hour(), t.minute(), t.second(), t.msec()});
}

DayNumber Now() { return ToDayNumber(QDateTime::currentDateTime()); }

DayNumber Today() { return DateOf(Now()); }

QString DateToStr(DayNumber value)
{
    return FromDayNumber(value).date().toString(ShortDateFormat());
}

QString TimeToStr(DayNumber value)
{
    const ClockTime t = DecodeTime(value);
    const QString format = LongTimeFormat();
    const QLocale locale = QLocale::system();
    // The common 24-hour format in Western digits, written directly: a month of 2,800
    // plans formats 2,800 times, and the general route parses the format every time.
    if (format == QLatin1String("HH:mm:ss") && locale.zeroDigit() == QLatin1String("0")) {
        const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
        return two(t.hour) + QLatin1Char(':') + two(t.minute) + QLatin1Char(':') + two(t.second);
    }
    // QLocale (not QTime::toString) so that AM/PM markers follow the user's locale.
    return locale.toString(QTime(t.hour, t.minute, t.second, t.msec), format);
}

QString DateTimeToStr(DayNumber value)
{
    const ClockTime t = DecodeTime(value);
    if (t.hour == 0 && t.minute == 0 && t.second == 0 && t.msec == 0)
        return DateToStr(value);
    return DateToStr(value) + QLatin1Char(' ') + TimeToStr(value);
}

bool TryStrToDate(const QString &text, DayNumber &value)
{
    const QStringList parts = text.trimmed().split(DateSeparator());
    if (parts.size() != 3)
        return false;
    int n[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i].trimmed();
        if (p.isEmpty() || p.size() > (i == 0 ? 4 : 2))
            return false;
        for (const QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        n[i] = p.toInt();
    }
    if (parts[0].trimmed().size() <= 2) {
        // Two-digit years: the conventional window of the current century.
        n[0] += 2000;
    }
    if (!IsValidDate(n[0], n[1], n[2]))
        return false;
    value = EncodeDate(n[0], n[1], n[2]);
    return true;
}

DayNumber StrToDate(const QString &text)
{
    DayNumber v = 0;
    if (!TryStrToDate(text, v))
        throw AppError(QStringLiteral("'%1' is not a valid date").arg(text));
    return v;
}

} // namespace vostrel
