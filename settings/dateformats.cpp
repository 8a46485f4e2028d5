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

QString systemLongTimeFormat() { return LongTimeFormatOf(QLocale::system()); }

// One piece of a time pattern: a field (a run of one pattern letter, or an AM/PM
// marker), a literal character, a quoted literal, or the place a time zone was taken
// from.
struct PatternPiece {
    enum Kind { Field, Literal, Zone } kind;
    QString text; // the field's letters, or the literal text (unquoted)
};

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isBlank(const PatternPiece &p) { return p.kind == PatternPiece::Literal && p.text.trimmed().isEmpty(); }

bool isLiteralOf(const PatternPiece &p, const char *chars)
{
    return p.kind == PatternPiece::Literal && p.text.size() == 1 && QString::fromUtf8(chars).contains(p.text);
}

// Splits a pattern into pieces; quoted text ('' for a quote) becomes literal text.
QList<PatternPiece> splitPattern(const QString &pattern)
{
    QList<PatternPiece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                pieces.push_back({PatternPiece::Literal, QStringLiteral("'")});
                i += 2;
                continue;
            }
            QString quoted;
            ++i;
            while (i < pattern.size()) {
                if (pattern.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                        quoted += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                quoted += pattern.at(i++);
            }
            if (!quoted.isEmpty())
                pieces.push_back({PatternPiece::Literal, quoted});
            continue;
        }
        if (isAsciiLetter(c)) {
            qsizetype j = i + 1;
            while (j < pattern.size() && pattern.at(j) == c)
                ++j;
            pieces.push_back({PatternPiece::Field, pattern.mid(i, j - i)});
            i = j;
            continue;
        }
        pieces.push_back({PatternPiece::Literal, QString(c)});
        ++i;
    }
    return pieces;
}

// What Qt's time formatting makes of a field of the locale pattern.
PatternPiece translateField(const QString &field)
{
    const QChar letter = field.at(0);
    const int n = int(field.size());
    switch (letter.unicode()) {
    case 'H':
    case 'h':
        return {PatternPiece::Field, QString(n >= 2 ? 2 : 1, letter)};
    case 'k': // CLDR hour 1..24: the nearest Qt has is 0..23
        return {PatternPiece::Field, QString(n >= 2 ? 2 : 1, QLatin1Char('H'))};
    case 'K': // CLDR hour 0..11 with a marker
        return {PatternPiece::Field, QString(n >= 2 ? 2 : 1, QLatin1Char('h'))};
    case 'm':
    case 's':
        return {PatternPiece::Field, QString(n >= 2 ? 2 : 1, letter)};
    case 'z':
        return {PatternPiece::Field, n >= 3 ? QStringLiteral("zzz") : QStringLiteral("z")};
    case 'A':
    case 'a':
        // Qt's marker is "AP" (upper case) or "ap" (lower case); a lone A or a works too.
        return {PatternPiece::Field, letter == QLatin1Char('A') ? QStringLiteral("AP") : QStringLiteral("ap")};
    case 'B':
    case 'b':
        // CLDR day periods (morning, afternoon, ...): Qt knows only AM and PM, which in
        // these locales are the words for before and after noon.
        return {PatternPiece::Field, QStringLiteral("AP")};
    case 't':
    case 'v':
    case 'V':
    case 'O':
    case 'x':
    case 'X':
    case 'Z':
        return {PatternPiece::Zone, QString()};
    default:
        // Any other letter would be read as a date field: written as it stands.
        return {PatternPiece::Literal, field};
    }
}

} // namespace

QString ProgramTimeFormat(const QString &localePattern)
{
    const QList<PatternPiece> source = splitPattern(localePattern);
    QList<PatternPiece> pieces;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const PatternPiece &p = source[i];
        if (p.kind != PatternPiece::Field) {
            pieces.push_back(p);
            continue;
        }
        // "AP" and "ap" are one marker, not an A field and a P field.
        if ((p.text == QLatin1String("A") || p.text == QLatin1String("a")) && i + 1 < source.size()
            && source[i + 1].kind == PatternPiece::Field
            && source[i + 1].text.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
            pieces.push_back(translateField(p.text));
            ++i;
            continue;
        }
        pieces.push_back(translateField(p.text));
    }

    // A time zone goes with the blanks and the brackets around it ("[t]", "(t)", ", t").
    for (qsizetype i = 0; i < pieces.size();) {
        if (pieces[i].kind != PatternPiece::Zone) {
            ++i;
            continue;
        }
        qsizetype first = i;
        qsizetype last = i;
        bool changed = true;
        while (changed) {
            changed = false;
            while (first > 0 && isBlank(pieces[first - 1]))
                --first, changed = true;
            while (last + 1 < pieces.size() && isBlank(pieces[last + 1]))
                ++last, changed = true;
            if (first > 0 && last + 1 < pieces.size()
                && ((isLiteralOf(pieces[first - 1], "[") && isLiteralOf(pieces[last + 1], "]"))
                    || (isLiteralOf(pieces[first - 1], "(") && isLiteralOf(pieces[last + 1], ")"))
                    || (isLiteralOf(pieces[first - 1], "（") && isLiteralOf(pieces[last + 1], "）")))) {
                --first, ++last, changed = true;
            }
        }
        // Between two other pieces the zone's blanks still part them: one blank stays.
        const bool inside = first > 0 && last + 1 < pieces.size();
        const bool hadBlank = first < i || last > i;
        pieces.erase(pieces.begin() + first, pieces.begin() + last + 1);
        if (inside && hadBlank) {
            pieces.insert(pieces.begin() + first, {PatternPiece::Literal, QStringLiteral(" ")});
            ++first;
        }
        i = first;
    }
    // Separators left at either end by a zone that stood there.
    auto dangling = [](const PatternPiece &p) { return isBlank(p) || isLiteralOf(p, ",，-"); };
    while (!pieces.isEmpty() && dangling(pieces.front()))
        pieces.pop_front();
    while (!pieces.isEmpty() && dangling(pieces.back()))
        pieces.pop_back();

    bool hasHour = false;
    QString out;
    for (const PatternPiece &p : pieces) {
        if (p.kind == PatternPiece::Field) {
            hasHour = hasHour || p.text.at(0).toLower() == QLatin1Char('h');
            out += p.text;
            continue;
        }
        // Literal text: quoted where Qt would read a letter of it as a field.
        bool needsQuotes = false;
        for (const QChar c : p.text)
            needsQuotes = needsQuotes || isAsciiLetter(c);
        if (p.text == QLatin1String("'"))
            out += QLatin1String("''");
        else if (needsQuotes)
            out += QLatin1Char('\'') + QString(p.text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
        else
            out += p.text;
    }
    return hasHour ? out : QString();
}

QString LongTimeFormatOf(const QLocale &locale)
{
    const QString f = ProgramTimeFormat(locale.timeFormat(QLocale::LongFormat));
    return f.isEmpty() ? QStringLiteral("HH:mm:ss") : f;
}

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
