#include "settings/dateformats.h"

#include "settings/apperror.h"

#include <QLocale>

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
