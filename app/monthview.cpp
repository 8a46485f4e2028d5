// What the grid says about the days themselves: the month label, today's lunar
// month, the language texts of the window and the day node of every day.
#include "app/monthview.h"

#include "app/accessibility.h"
#include "app/monthkeys.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/remindercenter.h"
#include "app/tfvostrel.h"
#include "calendar/chinesecalendar.h"
#include "forms/errorbox.h"
#include "i18n/gb2312tobig5.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "i18n/traditionaldisplay.h"
#include "settings/dateformats.h"

#include <QLocale>

#include <cmath>

namespace vostrel {

namespace {

// Below these widths the window has no room for long texts.
constexpr int kShortHeadersWidth = 400; // short weekday names, no lunar text
constexpr int kBareDayWidth = 500;      // captions without lunar text: the day number only

QString fromUtf8(const std::string &text) { return QString::fromStdString(text); }

} // namespace


QString TodayMark(int textBase, bool isToday)
{
    if (!isToday)
        return QString();
    return QLatin1Char(' ') + UiText(textBase, TextId::Today) + QLatin1Char(' ');
}

std::string CellHint(DayNumber day)
{
    const LunarDate l = GregorianToLunar(day);
    // All that apply are joined as they are: a festival brings its own leading mark.
    return " " + LunarDayName(l.Day) + SolarTermName(DateOf(day)) + SolarFestival(day)
        + LunarFestival(l);
}

std::string OfficialDayCaptionMark(DayNumber day)
{
    const std::string mark = OfficialDayMark(OfficialDayOf(day).kind);
    return mark.empty() ? mark : " " + mark;
}

std::string OfficialDayHintLine(DayNumber day)
{
    const std::string hint = OfficialDayHint(OfficialDayOf(day));
    return hint.empty() ? hint : "\n" + hint;
}

std::string LunarMonthText(DayNumber today)
{
    const LunarDate l = GregorianToLunar(today);
    return "农历 " + CyclicalYearName(l.Year) + (l.IsLeap ? "闰" : "") + std::to_string(l.Month)
        + "月";
}

QString CalendarText(const QString &text, int textBase)
{
    if (textBase != kTextBaseTraditionalChinese)
        return text;
    // Whole words where the character table's form is not how the word is written.
    return fromUtf8(ToTraditionalDisplay(text.toStdString()));
}

void TFVostrel::ShowMonth(double x)
{
    const CivilDate shown = DecodeDate(x);
    lDate->setText(QStringLiteral("%1").arg(shown.year, 4, 10, QLatin1Char('0')) + DateSep
                   + QStringLiteral("%1").arg(shown.month, 2, 10, QLatin1Char('0')));

    ApplyLanguageTexts(TextBase);

    // Today's lunar month, whatever month is shown.
    lRong->hide();
    if (TextBase == kTextBaseSimplifiedChinese || TextBase == kTextBaseTraditionalChinese) {
        lRong->setText(CalendarText(fromUtf8(LunarMonthText(today())), TextBase));
        lRong->show();
    }
    placeHintLabels();

    // The month's length from its first day and the next month's, both as date texts.
    auto firstDay = [this](int year, int month) {
        return StrToDate(QString::number(year) + DateSep + QString::number(month) + DateSep
                         + QLatin1Char('1'));
    };
    const int nextYear = shown.month == 12 ? shown.year + 1 : shown.year;
    const int nextMonth = shown.month == 12 ? 1 : shown.month + 1;
    const int days
        = static_cast<int>(std::lround(firstDay(nextYear, nextMonth) - firstDay(shown.year, shown.month)));

    const int first = FirstWeekdayOfMonth(x);
    for (int day = 1; day <= days; ++day)
        FillDayCell(first + day - 1, shown.year, shown.month, day);

    // A cell outside the month keeps no hover text of a day it no longer shows.
    for (CellTree *tree : TreeView) {
        if (tree && tree->topLevelItemCount() == 0)
            tree->setToolTip(QString());
    }
    NameMainWindowControls(*this);
    refreshTrayToolTip();
    if (m_keys)
        m_keys->monthShown();
}

void TFVostrel::FillDayCell(int cell, int year, int month, int day)
{
    CellTree *tree = FindCellTree(cell);
    if (!tree || tree->topLevelItemCount() > 0)
        return;
    try {
        const DayNumber date = EncodeDate(year, month, day);
        const QString mark = TodayMark(TextBase, date == today());

        PlanRecord record;
        record.BeginDate = date;
        record.TheYear = year;
        record.TheMonth = month;
        record.TheDay = day;
        record.TheCell = cell;
        record.EntryMark = int(EntryMarkCode::DayNode);

        QString caption;
        if (TextBase == kTextBaseSimplifiedChinese || TextBase == kTextBaseTraditionalChinese) {
            const QString hint = fromUtf8(CellHint(date));
            // The official day off or make-up working day goes right after the
            // date, where a narrow cell still shows it.
            const QString official = fromUtf8(OfficialDayCaptionMark(date));
            if (!N14->isChecked() && width() > kShortHeadersWidth)
                caption = QString::number(day) + UiText(TextBase, TextId::DaySuffix) + official + mark + hint;
            else
                caption = DayCaption(month, day) + official + mark;
            caption = CalendarText(caption, TextBase);
            tree->setToolTip(CalendarText(hint + fromUtf8(OfficialDayHintLine(date)), TextBase));
        } else if (TextBase == kTextBaseJapanese) {
            // A public holiday: 祝 (or 休 for a substitute or citizens' holiday)
            // after the date, as the Chinese marks; its name, too long for a cell,
            // is the hint.
            const std::string holiday = JapaneseHoliday(date);
            const std::string holidayMark = JapaneseHolidayMark(holiday);
            caption = DayCaption(month, day)
                + (holidayMark.empty() ? QString() : QLatin1Char(' ') + fromUtf8(holidayMark)) + mark;
            tree->setToolTip(fromUtf8(holiday));
        } else {
            caption = DayCaption(month, day) + mark;
        }
        record.Title = caption;

        auto *node = new QTreeWidgetItem(QStringList{record.Title.text()});
        SetNodeRecord(node, record);
        SetNodeStateIndex(node, kDayNodeState);
        tree->insertTopLevelItem(0, node);

        if (!mark.isEmpty()) {
            N13->setEnabled(true);
            auto *panel = qobject_cast<ImagePanel *>(tree->parentWidget());
            if (panel && panel != suiImagePanelMain) {
                FullScreenTree = tree;
                FullScreenPanel = panel;
            }
        }
    } catch (const std::exception &e) {
        // A day that cannot be captioned stays without its node; the month goes on.
        qCDebug(lcErrors) << "day" << day << "of" << month << "without its node:" << ErrorText(e);
    }
}

QString TFVostrel::DayCaption(int month, int day) const
{
    if (width() <= kBareDayWidth)
        return QString::number(day);
    if (TextBase == kTextBaseEnglish)
        return fromUtf8(MonthAbbreviation(month)) + QLatin1Char(' ') + QString::number(day);
    return QString::number(month) + UiText(TextBase, TextId::MonthSuffix) + QString::number(day) + UiText(TextBase, TextId::DaySuffix);
}

void TFVostrel::ApplyLanguageTexts(int textBase)
{
    const TextId firstHeader
        = width() <= kShortHeadersWidth ? TextId::SundayShortHeader : TextId::SundayHeader;
    for (int n = 1; n <= 7; ++n) {
        if (ImagePanel *h = header(n))
            h->setCaption(UiText(textBase, TextIdAfter(firstHeader, n - 1)));
    }
    SetApplicationTitle(UiText(textBase, TextId::ApplicationTitle));
    setWindowTitle(UiText(textBase, TextId::SetDate));

    const std::pair<QAction *, TextId> captions[] = {
        {N8, TextId::SetDate},         {N2, TextId::AddPlan},
        {N7, TextId::ShowScrollBars},  {N6, TextId::EditPlan},
        {N13, TextId::FullScreen},     {N3, TextId::Translucent},
        {N4, TextId::ColourKey},       {N16, TextId::MoveWindow},
        {N12, TextId::SendToBack},     {N9, TextId::AutoStart},
        {N1, TextId::Exit},            {N11, TextId::WindowSettings},
        {N14, TextId::HideLunarDates}, {N15, TextId::ShowReminders},
        {N17, TextId::Query},          {N18, TextId::ImportCalendar},
        {N19, TextId::ExportCalendar},
    };
    for (const auto &[item, id] : captions)
        item->setText(UiText(textBase, id));
    lQQ->setText(UiText(textBase, TextId::WebChat));
    m_reminders->applyLanguage(textBase);

    // Hiding lunar dates means something only where they are shown.
    if (textBase == kTextBaseSimplifiedChinese || textBase == kTextBaseTraditionalChinese)
        N14->setVisible(true);
}

} // namespace vostrel
