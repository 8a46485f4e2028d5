// What the grid says about the days themselves: the month label, today's lunar
// month, the language texts of the window and the day node of every day.
#include "app/monthview.h"

#include "app/accessibility.h"
#include "app/monthgrid.h"
#include "app/monthkeys.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/remindercenter.h"
#include "app/tfvostrel.h"
#include "app/userschedule.h"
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
    // The month's label says when its year's official days off are not known, as
    // the captions then lack their marks.
    lDate->setToolTip(OfficialDaysUnknownHint(shown.year, TextBase));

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

    m_grid->clearEmptyCellHints();
    NameMainWindowControls(*this);
    refreshTrayToolTip();
    if (m_keys)
        m_keys->monthShown();
}

void TFVostrel::FillDayCell(int cell, int year, int month, int day)
{
    const DayCaptionStyle style{TextBase, today(), N14->isChecked(), width(),
                                OfficialDaysUnknownHint(year, TextBase)};
    if (m_grid->fillDay(cell, year, month, day, style))
        N13->setEnabled(true); // today's cell can be shown full screen
}

QString TFVostrel::DayCaption(int month, int day) const
{
    return MonthGrid::dayCaption(month, day, TextBase, width());
}

void TFVostrel::ApplyLanguageTexts(int textBase)
{
    m_grid->setHeaderCaptions(textBase, width());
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
