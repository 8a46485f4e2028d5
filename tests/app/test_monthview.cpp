// Day captions, headers and the lunar label of the shown month, in the four
// languages and at the widths where the texts change.
#include "tests/app/monthfixture.h"

#include "app/monthgrid.h"

#include "app/imagepanel.h"
#include "app/slidingnotice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolTip>

using namespace vostrel;
using namespace vostrel::test;

namespace {

constexpr int kZh = 10000, kEn = 20000, kTw = 30000, kJa = 40000;

// March 2024 begins on a Friday (weekday 6), so day d lies in cell 5 + d.
int marchCell(int day) { return 5 + day; }

struct CaptionCase {
    const char *what;
    int textBase;
    int width;
    bool hideLunar; // N14
    int day;        // of March 2024
    int todayDay;   // today's day of March 2024
    const char *caption;
    const char *hint; // hover text of the cell
};

// Lunar dates: lunar new year 2024 fell on 10 February, so 5, 7 and 8 March are the
// 25th, 27th and 28th of the first lunar month (Hong Kong Observatory calendar 2024,
// which also dates 惊蛰 on 5 March 2024). 8 March is International Women's Day.
const CaptionCase kCaptionCases[] = {
    {"lunar day, not today", kZh, 600, false, 7, 20, "7日 廿七", " 廿七"},
    {"lunar day, today", kZh, 600, false, 7, 7, "7日 今天  廿七", " 廿七"},
    {"solar term joins the lunar day", kZh, 600, false, 5, 20, "5日 廿五惊蛰", " 廿五惊蛰"},
    {"festival brings its own blank", kZh, 600, false, 8, 20, "8日 廿八 国际妇女节", " 廿八 国际妇女节"},
    {"traditional script", kTw, 600, false, 5, 20, "5日 廿五驚蟄", " 廿五驚蟄"},
    {"traditional festival", kTw, 600, false, 8, 20, "8日 廿八 國際婦女節", " 廿八 國際婦女節"},
    {"traditional today", kTw, 600, false, 7, 7, "7日 今天  廿七", " 廿七"},
    {"lunar hidden, wide", kZh, 600, true, 5, 20, "3月5日", " 廿五惊蛰"},
    {"lunar hidden, 501 wide", kZh, 501, true, 5, 20, "3月5日", " 廿五惊蛰"},
    {"lunar hidden, 500 wide", kZh, 500, true, 5, 20, "5", " 廿五惊蛰"},
    {"lunar hidden, 450 wide", kZh, 450, true, 5, 20, "5", " 廿五惊蛰"},
    {"lunar hidden, today", kZh, 600, true, 7, 7, "3月7日 今天 ", " 廿七"},
    {"lunar shown, 450 wide", kZh, 450, false, 5, 20, "5日 廿五惊蛰", " 廿五惊蛰"},
    {"lunar shown, 401 wide", kZh, 401, false, 5, 20, "5日 廿五惊蛰", " 廿五惊蛰"},
    {"lunar shown, 400 wide", kZh, 400, false, 5, 20, "5", " 廿五惊蛰"},
    {"lunar shown, 380 wide", kZh, 380, false, 5, 20, "5", " 廿五惊蛰"},
    {"English", kEn, 600, false, 5, 20, "MAR 5", ""},
    {"English today", kEn, 600, false, 7, 7, "MAR 7 Today ", ""},
    {"English, 500 wide", kEn, 500, false, 7, 7, "7 Today ", ""},
    {"Japanese", kJa, 600, false, 5, 20, "3月5日", ""},
    {"Japanese today", kJa, 600, false, 7, 7, "3月7日 今日 ", ""},
};

class MonthViewTest : public MonthFixture {};

} // namespace

TEST_F(MonthViewTest, CaptionsInEachLanguageAndWidth)
{
    for (const CaptionCase &c : kCaptionCases) {
        SCOPED_TRACE(c.what);
        setToday(2024, 3, c.todayDay);
        writeIni(c.textBase);
        TFVostrel &w = start();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        w.N14->setChecked(c.hideLunar);
        showMonth(c.width, EncodeDate(2024, 3, 1));
        const int cell = marchCell(c.day);
        EXPECT_EQ(caption(cell), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.cellTree(cell)->toolTip(), QString::fromUtf8(c.hint));

        const PlanRecord day = NodeRecord(dayNode(cell));
        EXPECT_EQ(NodeStateIndex(dayNode(cell)), kDayNodeState);
        EXPECT_EQ(day.EntryMark, -1);
        EXPECT_EQ(day.BeginDate, EncodeDate(2024, 3, c.day));
        EXPECT_EQ(day.TheDay, c.day);
        EXPECT_EQ(day.Title.text(), caption(cell));
    }
}

TEST_F(MonthViewTest, HeadersLabelAndMenuFollowLanguageAndWidth)
{
    struct Case {
        int textBase;
        int width;
        const char *sunday;
        const char *saturday;
        const char *lunarLabel; // empty: hidden
        const char *setDate;    // N8, also the window caption
        bool hideLunarItem;     // N14 visible
    };
    // Today 7 March 2024 is in the first lunar month of 甲辰, the year of the dragon.
    // 历 has two traditional forms: the character table gives 歷, the word 农历 is 農曆.
    const Case cases[] = {
        {kZh, 600, "星期日", "星期六", "农历 甲辰(龙年)1月", "设置日期", true},
        {kZh, 400, "日", "六", "农历 甲辰(龙年)1月", "设置日期", true},
        {kTw, 600, "星期日", "星期六", "農曆 甲辰(龍年)1月", "設置日期", true},
        {kEn, 600, "Sunday", "Saturday", "", "Set Date", false},
        {kEn, 380, "SU.", "SA.", "", "Set Date", false},
        {kJa, 380, "日曜日", "土曜日", "", "期日を設ける", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.textBase * 1000 + c.width);
        writeIni(c.textBase);
        TFVostrel &w = start();
        showMonth(c.width, EncodeDate(2024, 3, 1));
        EXPECT_EQ(w.header(1)->caption(), QString::fromUtf8(c.sunday));
        EXPECT_EQ(w.header(7)->caption(), QString::fromUtf8(c.saturday));
        EXPECT_EQ(w.lRong->isHidden(), *c.lunarLabel == 0);
        if (*c.lunarLabel) {
            EXPECT_EQ(w.lRong->text(), QString::fromUtf8(c.lunarLabel));
        }
        EXPECT_EQ(w.N8->text(), QString::fromUtf8(c.setDate));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.setDate));
        EXPECT_EQ(ApplicationTitle(), QStringLiteral("Vostrel"));
        EXPECT_EQ(w.N14->isVisible(), c.hideLunarItem);
        EXPECT_EQ(w.lDate->text(), QStringLiteral("2024") + w.DateSep + QStringLiteral("03"));
    }
    // Texts a language lacks leave empty captions.
    EXPECT_EQ(m_window->lQQ->text(), QString());
    writeIni(kEn);
    start();
    EXPECT_EQ(m_window->N14->text(), QString());
    EXPECT_EQ(m_window->N1->text(), QStringLiteral("Exit"));
}

TEST_F(MonthViewTest, MonthLengthAndPlacement)
{
    writeIni(kEn);
    TFVostrel &w = start();
    struct Case {
        int year, month, firstCell, lastCell;
    };
    // 1 December 2024 is a Sunday; 1 February 2024 a Thursday (a leap February);
    // 1 March 2025 a Saturday, so its 31 days reach the last cell.
    const Case cases[] = {{2024, 12, 1, 31}, {2024, 2, 5, 33}, {2025, 3, 7, 37}, {2023, 2, 4, 31}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        showMonth(600, EncodeDate(c.year, c.month, 15));
        for (int cell = 1; cell <= 37; ++cell) {
            const bool inMonth = cell >= c.firstCell && cell <= c.lastCell;
            EXPECT_EQ(w.cellTree(cell)->topLevelItemCount(), inMonth ? 1 : 0) << cell;
        }
        EXPECT_EQ(NodeRecord(dayNode(c.lastCell)).TheDay, c.lastCell - c.firstCell + 1);
    }
}

TEST_F(MonthViewTest, AnotherMonthCarriesNoTodayMark)
{
    writeIni(kZh);
    TFVostrel &w = start();
    // Start-up showed today's month: today's cell is the full-screen cell.
    EXPECT_TRUE(w.N13->isEnabled());
    EXPECT_EQ(w.grid().fullScreenTree(), w.cellTree(marchCell(7)));
    EXPECT_EQ(w.grid().fullScreenPanel(), w.cellPanel(marchCell(7)));
    EXPECT_TRUE(caption(marchCell(7)).contains(QStringLiteral("今天")));

    w.N13->setEnabled(false);
    showMonth(600, EncodeDate(2024, 4, 10));
    for (int cell = 1; cell <= 37; ++cell)
        EXPECT_FALSE(caption(cell).contains(QStringLiteral("今天"))) << cell;
    EXPECT_FALSE(w.N13->isEnabled());
    EXPECT_EQ(w.lRong->text(), QStringLiteral("农历 甲辰(龙年)1月"));
    // April 2024 fills cells 2 to 31: cell 36, the 31st of March a moment ago, keeps
    // no hover text of a day it no longer shows.
    EXPECT_EQ(w.cellTree(36)->topLevelItemCount(), 0);
    EXPECT_EQ(w.cellTree(36)->toolTip(), QString());
    EXPECT_EQ(w.cellTree(31)->toolTip(), QStringLiteral(" 廿二")); // 30 April: lunar 3rd month, 22nd
}

TEST_F(MonthViewTest, CellWithNodesIsLeftAsItIs)
{
    writeIni(kEn);
    TFVostrel &w = start();
    w.LayoutGrid();
    w.cellTree(marchCell(5))->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("kept")}));
    w.ShowMonth(EncodeDate(2024, 3, 1));
    EXPECT_EQ(w.cellTree(marchCell(5))->topLevelItemCount(), 1);
    EXPECT_EQ(caption(marchCell(5)), QStringLiteral("kept"));
    EXPECT_EQ(caption(marchCell(6)), QStringLiteral("6")); // 317 wide after start-up
}

TEST_F(MonthViewTest, TodayNoticeTexts)
{
    const DayNumber march7 = EncodeDate(2024, 3, 7);
    const QString date = DateToStr(march7);
    const QString thursday = QLocale::system().dayName(4, QLocale::ShortFormat);

    TodayNoticeText zh = TodayNotice(march7, kZh);
    EXPECT_EQ(zh.title, QStringLiteral("今天是"));
    EXPECT_EQ(zh.message, date + u' ' + thursday + QStringLiteral("\n农历 甲辰(龙年)\n1月廿七\n"));

    TodayNoticeText tw = TodayNotice(march7, kTw);
    EXPECT_EQ(tw.title, QStringLiteral("今天是"));
    EXPECT_EQ(tw.message, date + u' ' + thursday + QStringLiteral("\n農曆 甲辰(龍年)\n1月廿七\n"));

    for (int base : {kEn, kJa}) {
        TodayNoticeText n = TodayNotice(march7, base);
        EXPECT_EQ(n.title, QString());
        EXPECT_EQ(n.message, date + u'\n' + thursday);
    }

    // 5 April 2023: the 15th of the leap second lunar month of 癸卯 (leap month
    // 22 March - 19 April 2023), and the day of 清明 (Hong Kong Observatory 2023).
    const DayNumber april5 = EncodeDate(2023, 4, 5);
    TodayNoticeText leap = TodayNotice(april5, kZh);
    EXPECT_EQ(leap.message.section(u'\n', 1),
              QStringLiteral("农历 癸卯(兔年)\n闰2月十五清明\n"));

    // Lunar new year 2024 (10 February, also the Meteorological Day of the solar
    // festival table): the lunar festival, then the solar one, on the last line.
    TodayNoticeText newYear = TodayNotice(EncodeDate(2024, 2, 10), kZh);
    EXPECT_EQ(newYear.message.section(u'\n', 3), QStringLiteral("*春节 国际气象节"));
}

TEST_F(MonthViewTest, OfficialDaysAndJapaneseHolidays)
{
    // 1 February 2024 is a Thursday: day d lies in cell 4 + d. 2024's Spring
    // Festival break ran 10-17 February with make-up working days on Sunday 4 and
    // Sunday 18 February (State Council notice for 2024); 10 February was lunar
    // new year and 4 February the day of 立春 (16:27 China Standard Time).
    struct Case {
        const char *what;
        int textBase, width;
        bool hideLunar;
        int year, month, day, todayMonth, todayDay;
        int firstCell; // the cell of the month's first day
        const char *caption;
        const char *hint;
    };
    const Case cases[] = {
        {"day off", kZh, 600, false, 2024, 2, 10, 3, 7, 5, "10日 休 初一 国际气象节*春节",
         " 初一 国际气象节*春节\n春节假期（休）"},
        {"make-up working day on a Sunday", kZh, 600, false, 2024, 2, 4, 3, 7, 5, "4日 班 廿五立春",
         " 廿五立春\n春节调休上班（班）"},
        {"day off, today", kZh, 600, false, 2024, 2, 12, 2, 12, 5, "12日 休 今天  初三",
         " 初三\n春节假期（休）"},
        {"traditional script", kTw, 600, false, 2024, 2, 4, 3, 7, 5, "4日 班 廿五立春",
         " 廿五立春\n春節調休上班（班）"},
        {"lunar hidden", kZh, 600, true, 2024, 2, 10, 3, 7, 5, "2月10日 休",
         " 初一 国际气象节*春节\n春节假期（休）"},
        {"lunar hidden, narrow", kZh, 450, true, 2024, 2, 18, 3, 7, 5, "18 班",
         " 初九\n春节调休上班（班）"},
        {"a year without a schedule, an ordinary day", kZh, 600, false, 2030, 10, 2, 3, 7, 3,
         "2日 初六 国际和平与民主自由斗争日", " 初六 国际和平与民主自由斗争日"},
        {"English shows no marks", kEn, 600, false, 2024, 2, 10, 3, 7, 5, "FEB 10", ""},
        {"Japanese holiday", kJa, 600, false, 2024, 2, 11, 3, 7, 5, "2月11日 祝", "建国記念の日"},
        {"Japanese substitute holiday, today", kJa, 600, false, 2024, 2, 12, 2, 12, 5,
         "2月12日 休 今日 ", "振替休日"},
        {"Japanese holiday, narrow", kJa, 450, false, 2024, 2, 23, 3, 7, 5, "23 祝", "天皇誕生日"},
        {"Japanese ordinary day", kJa, 600, false, 2024, 2, 10, 3, 7, 5, "2月10日", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setToday(2024, c.todayMonth, c.todayDay);
        writeIni(c.textBase);
        TFVostrel &w = start();
        w.N14->setChecked(c.hideLunar);
        showMonth(c.width, EncodeDate(c.year, c.month, 1));
        const int cell = c.firstCell + c.day - 1;
        EXPECT_EQ(caption(cell), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.cellTree(cell)->toolTip(), QString::fromUtf8(c.hint));
    }
}

TEST_F(MonthViewTest, YearWithoutOfficialDaysSaysSo)
{
    // Today 14 December 2026; the built-in schedule ends with 2026. January 2027
    // begins on a Friday (cell 6 is the 1st, 元旦); February 2027 on a Monday (cell 2
    // is the 1st), and its 6th is lunar new year (lunar-javascript 1.7.7).
    setToday(2026, 12, 14);
    const QString file = QDir::toNativeSeparators(
        m_dir.filePath(QStringLiteral("data/vostrel/holidays.txt")));
    const QString zh2027 = QStringLiteral("2027年的官方放假安排尚未公布；公布后可写入 ") + file;
    const QString tw2027 = QStringLiteral("2027年的官方放假安排尚未公佈；公佈後可寫入 ") + file;
    struct Case {
        const char *what;
        int textBase, year, month, day, cell;
        QString monthHint; // of the month's label
        QString dayHint;   // of the day's cell
    };
    const Case cases[] = {
        {"New Year's Day", kZh, 2027, 1, 1, 6, zh2027, QStringLiteral(" 廿四*新年元旦\n") + zh2027},
        {"an ordinary day of the same month", kZh, 2027, 1, 2, 7, zh2027, QStringLiteral(" 廿五")},
        {"traditional script", kTw, 2027, 1, 1, 6, tw2027, QStringLiteral(" 廿四*新年元旦\n") + tw2027},
        {"lunar new year", kZh, 2027, 2, 6, 7, zh2027, QStringLiteral(" 初一*春节\n") + zh2027},
        {"a year of the built-in schedule", kZh, 2026, 10, 1, 5, QString(),
         QStringLiteral(" 廿一 国际音乐日\n国庆节假期（休）")},
        {"English shows no marks", kEn, 2027, 1, 1, 6, QString(), QString()},
        {"nor does Japanese", kJa, 2027, 1, 1, 6, QString(), QStringLiteral("元日")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeIni(c.textBase);
        TFVostrel &w = start();
        showMonth(736, EncodeDate(c.year, c.month, 1));
        EXPECT_EQ(w.lDate->toolTip(), c.monthHint);
        EXPECT_EQ(w.cellTree(c.cell)->toolTip(), c.dayHint);
        // The label's hint shows when the mouse comes onto it, though the calendar
        // is not the active window.
        QToolTip::hideText();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w.lDate, &enter);
        EXPECT_EQ(QToolTip::text(), c.monthHint);
    }

    // Once the year's days are given, the hint goes and the marks come.
    QDir().mkpath(m_dir.filePath(QStringLiteral("data/vostrel")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2027-01-01 休 元旦\n");
    f.close();
    writeIni(kZh);
    TFVostrel &w = start();
    w.N14->setChecked(false); // lunar dates shown
    showMonth(736, EncodeDate(2027, 1, 1));
    EXPECT_EQ(w.lDate->toolTip(), QString());
    EXPECT_EQ(w.cellTree(6)->toolTip(), QStringLiteral(" 廿四*新年元旦\n元旦假期（休）"));
    EXPECT_EQ(caption(6), QStringLiteral("1日 休 廿四*新年元旦"));
}
