#include "app/spokentext.h"

#include "app/monthview.h"
#include "calendar/calendarnames.h"
#include "calendar/festivals.h"
#include "calendar/japaneseholidays.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
#include "forms/formtext.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "storage/plans.h"

#include <QLocale>
#include <QStringList>

namespace vostrel {

namespace {

bool chinese(int textBase)
{
    return textBase == kTextBaseSimplifiedChinese || textBase == kTextBaseTraditionalChinese;
}

QString fromUtf8(const std::string &s) { return QString::fromStdString(s); }

// Screen readers pause at these; each language its own comma.
QString separator(int textBase)
{
    if (chinese(textBase))
        return QStringLiteral("，");
    if (textBase == kTextBaseJapanese)
        return QStringLiteral("、");
    return QStringLiteral(", ");
}

QString dateWords(int textBase, DayNumber day)
{
    const CivilDate d = DecodeDate(day);
    const QString weekday = UiText(textBase, TextIdAfter(TextId::SundayHeader, DayOfWeek(day) - 1));
    if (textBase == kTextBaseEnglish)
        return QStringLiteral("%1, %2 %3").arg(weekday).arg(d.day).arg(QLocale(QLocale::English).monthName(d.month));
    return QString::number(d.month) + UiText(textBase, TextId::MonthSuffix) + QString::number(d.day)
        + UiText(textBase, TextId::DaySuffix) + separator(textBase) + weekday;
}

QString lunarWords(int textBase, DayNumber day)
{
    const LunarDate l = GregorianToLunar(day);
    if (l.Month == 0)
        return {};
    QString month = QString::number(l.Month);
    if (l.IsLeap)
        month = UiText(textBase, TextId::LeapMonthSpoken).arg(month);
    // The Chinese languages name the lunar day as their calendars print it (初五).
    const QString dayName = chinese(textBase) ? fromUtf8(LunarDayName(l.Day)) : QString::number(l.Day);
    QStringList parts{UiText(textBase, TextId::LunarDateSpoken).arg(month, dayName)};
    if (chinese(textBase)) {
        // Festival names exist in Chinese only.
        for (const std::string &s : {SolarTermName(day), SolarFestival(day), LunarFestival(l)}) {
            const QString t = fromUtf8(s).trimmed();
            if (!t.isEmpty())
                parts << t;
        }
    } else if (textBase == kTextBaseJapanese) {
        const QString holiday = fromUtf8(JapaneseHoliday(day));
        if (!holiday.isEmpty())
            parts << holiday;
    }
    return CalendarText(parts.join(separator(textBase)), textBase);
}

} // namespace

QString DaySpokenText(int textBase, DayNumber day, bool isToday, int plans)
{
    QStringList parts{dateWords(textBase, day)};
    if (isToday)
        parts << UiText(textBase, TextId::Today).trimmed();
    const QString lunar = lunarWords(textBase, day);
    if (!lunar.isEmpty())
        parts << lunar;
    parts << (plans == 1 ? UiText(textBase, TextId::OnePlanSpoken)
                         : UiText(textBase, TextId::PlanCountSpoken).arg(plans));
    return parts.join(separator(textBase));
}

QString EntrySpokenText(int textBase, const PlanRecord &record)
{
    // The wall-clock time as stored, without a trip through the local time zone: that
    // costs a look at the zone file per call, and a month has thousands of entries.
    const ClockTime clock = DecodeTime(record.BeginDate);
    const QString time = QStringLiteral("%1:%2").arg(clock.hour, 2, 10, QLatin1Char('0'))
                             .arg(clock.minute, 2, 10, QLatin1Char('0'));
    TextId status = TextId::StatusToDo;
    if (record.Status == int(PlanStatus::InProgress))
        status = TextId::StatusInProgress;
    else if (record.Status == int(PlanStatus::Done))
        status = TextId::StatusDone;
    // An unset priority reads as the list shows it: normal.
    const int priority = record.priority >= 0 && record.priority <= 3 ? record.priority : 1;
    const QString priorityWords = UiText(textBase, TextId::Priority).trimmed() + QLatin1Char(' ')
        + UiText(textBase, TextIdAfter(TextId::PriorityLow, priority)).trimmed();
    return QStringList{record.Title.text(), time, UiText(textBase, status).trimmed(), priorityWords}
        .join(separator(textBase));
}

QString TrayToolTip(int textBase, DayNumber today)
{
    const QString year = QString::number(DecodeDate(today).year);
    const QString date = textBase == kTextBaseEnglish ? dateWords(textBase, today) + QLatin1Char(' ') + year
                                                      : year + QStringLiteral("年") + dateWords(textBase, today);
    QString text = UiText(textBase, TextId::ApplicationTitle) + QLatin1Char('\n') + date;
    if (chinese(textBase)) {
        const LunarDate l = GregorianToLunar(today);
        if (l.Month != 0)
            text += QLatin1Char('\n')
                + CalendarText(fromUtf8(LunarMonthText(today)) + fromUtf8(LunarDayName(l.Day)), textBase);
    }
    return text;
}

} // namespace vostrel
