#include "settings/dateformats.h"

#include "settings/apperror.h"

#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vostrel;

TEST(DateFormats, DetectSeparator)
{
    struct Row { const char *text; char sep; };
    const Row rows[] = {
        {"2024/3/5", '/'}, {"5.3.2024", '.'}, {"2024-03-05", '-'}, {"20240305", '-'}, {"", '-'},
        {"3/5/24", '/'},
    };
    for (const Row &r : rows)
        EXPECT_EQ(DetectDateSeparator(QString::fromLatin1(r.text)), QLatin1Char(r.sep)) << r.text;
}

TEST(DateFormats, ShortDateFollowsSeparator)
{
    SetProcessDateFormats(QLatin1Char('/'));
    EXPECT_EQ(ShortDateFormat(), QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 5) + 0.5), QStringLiteral("2024/03/05"));
    EXPECT_EQ(StrToDate(QStringLiteral("2024/3/1")), EncodeDate(2024, 3, 1));
    EXPECT_EQ(StrToDate(QStringLiteral("2024/03/01")), EncodeDate(2024, 3, 1));
    DayNumber v = 0;
    EXPECT_FALSE(TryStrToDate(QStringLiteral("2024-03-01"), v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("2023/2/29"), v));
    EXPECT_FALSE(TryStrToDate(QStringLiteral("2024/x/1"), v));
    EXPECT_THROW(StrToDate(QStringLiteral("nonsense")), AppError);
    SetProcessDateFormats(QLatin1Char('-'));
}

TEST(DateFormats, DateTimeTextLeavesOutMidnight)
{
    SetProcessDateFormats(QLatin1Char('-'));
    SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(DateTimeToStr(EncodeDateTime({2024, 3, 5}, {14, 30, 0})),
              QStringLiteral("2024-03-05 14:30:00"));
    EXPECT_EQ(DateTimeToStr(EncodeDateTime({2024, 3, 5}, {0, 0, 1})),
              QStringLiteral("2024-03-05 00:00:01"));
    SetLongTimeFormat(QString());
}

TEST(DateFormats, QtRoundTrip)
{
    const QDateTime dt(QDate(2026, 12, 13), QTime(9, 58, 7, 250));
    EXPECT_EQ(FromDayNumber(ToDayNumber(dt)), dt);
    EXPECT_EQ(ToDayNumber(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
}

// The written-out 24-hour time gives the locale's own text for every second of a day's
// corners and a few inside; other formats still go through the locale.
TEST(DateFormats, TimeTextMatchesTheLocale)
{
    const QLocale locale = QLocale::system();
    struct Row { int h, m, s, ms; };
    const Row rows[] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {9, 5, 7, 999}, {12, 0, 0, 0}, {13, 59, 59, 500},
                        {23, 59, 59, 999}, {10, 10, 10, 1}};
    for (const char *format : {"HH:mm:ss", "h:mm:ss AP", "H:mm"}) {
        SetLongTimeFormat(QString::fromLatin1(format));
        for (const Row &r : rows) {
            const DayNumber v = EncodeDateTime({2024, 3, 5}, {r.h, r.m, r.s, r.ms});
            EXPECT_EQ(TimeToStr(v), locale.toString(QTime(r.h, r.m, r.s, r.ms), QString::fromLatin1(format)))
                << format << ' ' << r.h << ':' << r.m << ':' << r.s << '.' << r.ms;
        }
    }
    SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(TimeToStr(EncodeDateTime({2024, 3, 5}, {7, 8, 9, 0})), QStringLiteral("07:08:09"));
    SetLongTimeFormat(QString());
}

namespace {

// Every name `locale -a` lists; empty when the command is missing.
QStringList InstalledLocales()
{
    QProcess p;
    p.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(LongTimeFormat, TranslatesLocalePatterns)
{
    // Expected: Qt's CLDR long time pattern of the locale without its time zone, with
    // the day period of zh_TW ("B", which Qt 6.4 does not know) as Qt's AM/PM marker.
    // The texts at 20:26:05 are what the locale writes with that pattern.
    struct Row {
        const char *locale;
        const char *format;
        const char *evening;
    };
    const Row rows[] = {
        {"en_US", "h:mm:ss AP", "8:26:05 PM"},
        {"en_GB", "HH:mm:ss", "20:26:05"},
        {"de_DE", "HH:mm:ss", "20:26:05"},
        {"fr_FR", "HH:mm:ss", "20:26:05"},
        {"zh_CN", "HH:mm:ss", "20:26:05"},
        {"zh_TW", "APh:mm:ss", "下午8:26:05"},
        {"zh_HK", "APh:mm:ss", "下午8:26:05"},
        {"ja_JP", "H時mm分ss秒", "20時26分05秒"},
        {"ko_KR", "AP h시 m분 s초", "오후 8시 26분 5초"},
        {"ar_EG", "h:mm:ss AP", "٨:٢٦:٠٥ م"},
        {"C", "HH:mm:ss", "20:26:05"},
    };
    for (const Row &r : rows) {
        const QLocale locale(QString::fromLatin1(r.locale));
        const QString format = LongTimeFormatOf(locale);
        EXPECT_EQ(format.toStdString(), r.format) << r.locale;
        EXPECT_EQ(locale.toString(QTime(20, 26, 5), format).toStdString(), r.evening) << r.locale;
    }
}

TEST(LongTimeFormat, PatternPieces)
{
    // Patterns of the shapes CLDR has, and quoted literals with letters in them.
    struct Row {
        const char *pattern;
        const char *format;
    };
    const Row rows[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"Bh:mm:ss [t]", "APh:mm:ss"},
        {"H:mm:ss (t)", "H:mm:ss"},
        {"HH:mm:ss, t", "HH:mm:ss"},
        {"h:mm:ss AP, t", "h:mm:ss AP"},
        {"t APh:mm:ss", "APh:mm:ss"},
        {"H 'h' mm 'min' ss 's' t", "H 'h' mm 'min' ss 's'"},
        {"'kl'. HH:mm:ss t", "'kl'. HH:mm:ss"},
        {"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
        {"H-'a' 'horo' 'kaj' m:ss t", "H-'a' 'horo' 'kaj' m:ss"},
        {"h 'o''clock' a", "h 'o''clock' ap"},
        {"HH:mm tttt ss", "HH:mm ss"},
        {"hh:mm:ss a t", "hh:mm:ss ap"},
        {"HH:mm:ss.zzz", "HH:mm:ss.zzz"},
        {"KK:mm:ss a", "hh:mm:ss ap"},
        {"kk:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss d", "HH:mm:ss 'd'"},
        {"t", ""},
        {"", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ProgramTimeFormat(QString::fromUtf8(r.pattern)).toStdString(), r.format) << r.pattern;
}

TEST(LongTimeFormat, EveryInstalledLocaleGivesAValidFormat)
{
    const QStringList names = InstalledLocales();
    // locales-all gives some five hundred; a bare system has at least C and POSIX.
    ASSERT_GE(names.size(), 2) << "locale -a lists nothing";
    const QTime samples[] = {QTime(0, 0, 0), QTime(8, 26, 5), QTime(12, 0, 0), QTime(20, 26, 5), QTime(23, 59, 59)};
    for (const QString &name : names) {
        const QLocale locale(name);
        const QString format = LongTimeFormatOf(locale);
        const std::string what = name.toStdString() + " " + format.toStdString();
        // Hours, minutes and seconds, and nothing of a time zone.
        EXPECT_TRUE(format.contains(QLatin1Char('h'), Qt::CaseInsensitive)) << what;
        EXPECT_TRUE(format.contains(QLatin1Char('m'))) << what;
        EXPECT_TRUE(format.contains(QLatin1Char('s'))) << what;
        const QDateTime utc(QDate(2024, 3, 5), QTime(20, 26, 5), Qt::UTC);
        const QString text = locale.toString(utc.time(), format);
        EXPECT_FALSE(text.contains(QLatin1String("UTC"))) << what << " -> " << text.toStdString();
        // The pattern reads every sample back as the same time (through the C locale,
        // whose digits and markers Qt's parser always knows), so a 12-hour pattern
        // kept its marker; and the locale's own texts tell morning from evening.
        for (const QTime &t : samples) {
            const QString shown = QLocale::c().toString(t, format);
            EXPECT_EQ(QLocale::c().toTime(shown, format), t) << what << " -> " << shown.toStdString();
        }
        EXPECT_NE(locale.toString(QTime(8, 26, 5), format), locale.toString(QTime(20, 26, 5), format)) << what;
    }
}
