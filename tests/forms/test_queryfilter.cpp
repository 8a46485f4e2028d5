#include "queryfilter.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {
std::string S(const QString &s) { return s.toStdString(); }
} // namespace

TEST(QueryFilter, RangeBoundsAreExclusiveAroundTheDays)
{
    struct Row { QDate first, last; DayNumber after, before; };
    const Row rows[] = {
        {{2024, 3, 1}, {2024, 3, 31}, EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59), EncodeDate(2024, 4, 1)},
        {{2024, 1, 1}, {2024, 12, 31}, EncodeDate(2023, 12, 31) + EncodeTime(23, 59, 59), EncodeDate(2025, 1, 1)},
        // First day after the last: an empty window, still built as given.
        {{2024, 5, 10}, {2024, 5, 1}, EncodeDate(2024, 5, 9) + EncodeTime(23, 59, 59), EncodeDate(2024, 5, 2)},
    };
    for (const Row &r : rows) {
        const QueryFilter f = MakeQueryFilter(r.first, r.last, QString(), -1);
        EXPECT_EQ(f.AfterTime, r.after) << S(r.first.toString(Qt::ISODate));
        EXPECT_EQ(f.BeforeTime, r.before) << S(r.last.toString(Qt::ISODate));
    }
    // The bounds exclude 23:59:59 of the day before and 00:00:00 of the day after,
    // and include 00:00:00 of the first day.
    const QueryFilter f = MakeQueryFilter({2024, 3, 1}, {2024, 3, 31}, QString(), -1);
    EXPECT_FALSE(EncodeDateTime({2024, 2, 29}, {23, 59, 59}) > f.AfterTime);
    EXPECT_TRUE(EncodeDateTime({2024, 3, 1}, {0, 0, 0}) > f.AfterTime);
    EXPECT_TRUE(EncodeDateTime({2024, 3, 31}, {23, 59, 59}) < f.BeforeTime);
    EXPECT_FALSE(EncodeDateTime({2024, 4, 1}, {0, 0, 0}) < f.BeforeTime);
}

TEST(QueryFilter, SearchTextTrimmedAndCut)
{
    const QString hundredX(100, u'x');
    const QString cjk33 = QString(33, u'办'); // 3 bytes each in UTF-8: 99 bytes
    struct Row { QString typed; QString titlePart; QString piece; };
    const Row rows[] = {
        {QStringLiteral("  abc  "), QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("\t\r\nabc\x01"), QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral(" "), QString(), QString()},
        {QStringLiteral("a b"), QStringLiteral("a b"), QStringLiteral("a b")},
        // U+3000 is not a blank of the byte-wise trim; it stays.
        {QStringLiteral("\u3000a"), QStringLiteral("\u3000a"), QStringLiteral("\u3000a")},
        {hundredX + QStringLiteral("yz"), hundredX, hundredX},
        // 34 wide characters are 102 bytes: the cut never splits one.
        {QString(34, u'办'), cjk33, cjk33},
        // The cut leaves a trailing blank; the statement's piece drops it again.
        {QStringLiteral("a") + QString(99, u' ') + QStringLiteral("b"), QStringLiteral("a") + QString(99, u' '),
         QStringLiteral("a")},
        {QStringLiteral("it's 50%"), QStringLiteral("it's 50%"), QStringLiteral("it's 50%")},
    };
    for (const Row &r : rows) {
        const QueryFilter f = MakeQueryFilter({2024, 1, 1}, {2024, 1, 2}, r.typed, -1);
        EXPECT_EQ(S(f.TitlePart), S(r.titlePart)) << S(r.typed);
        EXPECT_LE(f.TitlePart.toUtf8().size(), kTitlePartMaxBytes);
        EXPECT_EQ(S(SearchPiece(f)), S(r.piece)) << S(r.typed);
    }
}

TEST(QueryFilter, CutKeepsSurrogatePairsWhole)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600"); // 4 bytes in UTF-8
    EXPECT_EQ(CutToUtf8Bytes(QStringLiteral("ab") + emoji, 5), QStringLiteral("ab"));
    EXPECT_EQ(CutToUtf8Bytes(QStringLiteral("a") + emoji, 5), QStringLiteral("a") + emoji);
}

TEST(QueryFilter, StatusIndex)
{
    for (int status : {-1, 0, 1, 2})
        EXPECT_EQ(MakeQueryFilter({2024, 1, 1}, {2024, 1, 1}, QString(), status).StatusIndex, status);
    EXPECT_EQ(MakeQueryFilter({2024, 1, 1}, {2024, 1, 1}, QString(), -7).StatusIndex, -1);
}
