// The rest of start-up: the database and the language, today's month with its plans,
// the stored look, the greeting about today and the session start entry.
#include "app/monthview.h"

#include "app/slidingnotice.h"
#include "app/tfvostrel.h"
#include "app/userschedule.h"
#include "calendar/chinesecalendar.h"
#include "forms/errorbox.h"
#include "forms/messagebox.h"
#include "forms/qttranslations.h"
#include "forms/xlsxexport.h"
#include "i18n/texttable.h"
#include "platform/autostart.h"
#include "platform/taskbar.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "settings/settingkeys.h"
#include "storage/connection.h"
#include "storage/serverconfig.h"
#include "storage/storagepaths.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>

namespace vostrel {

namespace {

// The system's abbreviated name of a day's weekday.
QString shortWeekdayName(DayNumber day)
{
    // DayOfWeek counts from Sunday = 1, Qt from Monday = 1.
    const int qtDay = (DayOfWeek(day) + 5) % 7 + 1;
    return QLocale::system().dayName(qtDay, QLocale::ShortFormat);
}

} // namespace

QString TFVostrel::loadOfficialSchedule()
{
    // The user's own schedule of days off and make-up working days (a year announced
    // after this build, a correction) amends the built-in one before any caption.
    return LoadUserOfficialSchedule(OfficialScheduleFilePath(), TextBase);
}

TodayNoticeText TodayNotice(DayNumber today, int textBase)
{
    TodayNoticeText notice;
    const QString date = DateToStr(today);
    if (textBase != kTextBaseSimplifiedChinese && textBase != kTextBaseTraditionalChinese) {
        notice.message = date + QLatin1Char('\n') + shortWeekdayName(today);
        return notice;
    }
    const LunarDate l = GregorianToLunar(today);
    std::string t = "农历 " + CyclicalYearName(l.Year) + "\n" + (l.IsLeap ? "闰" : "")
        + std::to_string(l.Month) + "月" + LunarDayName(l.Day) + SolarTermName(today);
    t += "\n" + LunarFestival(l);
    t += SolarFestival(today);
    // The date and the weekday come from the system and stay as they are.
    notice.title = CalendarText(QStringLiteral("今天是"), textBase);
    notice.message = date + QLatin1Char(' ') + shortWeekdayName(today) + QLatin1Char('\n')
        + CalendarText(QString::fromStdString(t), textBase);
    return notice;
}

void TFVostrel::continueCreation()
{
    // Spreadsheet exports are kept a week, then cleared away; first, so that no
    // failure below keeps them.
    RemoveOldExports();

    // 12. The database and the language. The configuration file is read and closed
    // in one call, whatever it holds.
    LoadServerConfig(m_services.programFolder);
    TextBase = ServerConfig.LType;
    SetApplicationTitle(UiText(TextBase, TextId::ApplicationTitle));
    // Qt's dialogs and buttons in the interface language; without the translations
    // they stay English.
    LoadQtTranslations(TextBase);
    const QString scheduleNotice = loadOfficialSchedule();
    const DayNumber shown = today();
    ShowMonth(shown);
    // What the user's schedule file needs (skipped lines, a file not read), in one
    // message at each start until it is put right, with the month already drawn.
    if (!scheduleNotice.isEmpty())
        m_services.messageBox(scheduleNotice);
    // A database copied out of a read-only program folder is mentioned once: the
    // next start finds the copy and copies nothing.
    const QString databaseNotice = ConfigureMainConnection(ServerConfig, m_services.programFolder);
    if (!databaseNotice.isEmpty())
        m_services.messageBox(databaseNotice);
    // A database that cannot be opened ends start-up here with the engine's own text:
    // the month stays without plans and the steps below do not run.
    OpenMainConnection();
    LoadMonthPlans(shown);

    // 13. The stored look.
    ApplyAppearance(Appearance);

    // 14. The greeting in the window font, long enough to be read.
    if (Appearance.FormFont)
        suiMSNPopForm1->MessageFont = *Appearance.FormFont;
    suiMSNPopForm1->StayTime = 8000;

    // 15. No task-bar button.
    HideFromTaskBar(this);

    // 16. The greeting about today.
    showTodayNotice();

    // 17. Start with the session: the entry follows the stored choice (an entry left
    // enabled while the choice is off is put right). A choice that cannot be read
    // has its default in the menu for this run, and the entry is left as it is. A
    // failure to write the entry is told by the error boundary.
    try {
        const bool on = keys::AutoStart.read();
        if (on || ReadAutostart().enabled)
            SetAutostart(on, QCoreApplication::applicationFilePath());
    } catch (const std::exception &e) {
        qCDebug(lcErrors) << "session start entry left as it is:" << ErrorText(e);
    }
}

void TFVostrel::showTodayNotice()
{
    const TodayNoticeText notice = TodayNotice(today(), TextBase);
    suiMSNPopForm1->Title = notice.title;
    suiMSNPopForm1->MessageText = notice.message;
    suiMSNPopForm1->Show();
}

} // namespace vostrel
