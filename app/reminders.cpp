// Reminders: every tick of Timer3 announces the plans that begin within the coming
// minute, each with a notice of its own and the chime.
#include "app/tfvostrel.h"

#include "app/chime.h"
#include "app/slidingnotice.h"
#include "settings/dateformats.h"
#include "settings/settingkeys.h"
#include "storage/planoccurrences.h"
#include "storage/planqueries.h"

namespace vostrel {

namespace {

constexpr int kNoticeStep = 120;         // pixels between the notices of one tick
constexpr int kReminderAnimateTime = 600; // ms
constexpr int kReminderStayTime = 5000;   // ms

} // namespace

void TFVostrel::connectReminders()
{
    // The end-to-end checks cannot wait a minute for a tick: they may shorten it.
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("VOSTREL_REMINDER_INTERVAL_MS", &ok);
    if (ok && interval > 0)
        Timer3->setInterval(interval);
    connect(Timer3, &QTimer::timeout, this, &TFVostrel::Timer3Timer);
    connect(N15, &QAction::triggered, this, &TFVostrel::N15Click);
}

void TFVostrel::Timer3Timer()
{
    // An unreachable database makes the tick pass quietly; an error of the database
    // goes on to the application's guard, which shows it.
    int k = 0;
    const auto announce = [this, &k](const PlanRecord &plan) {
        ShowReminderNotice(kNoticeStep * k++, DateTimeToStr(plan.BeginDate), plan.Title.text());
    };
    if (ForEachDuePlan(announce))
        ForEachDueOccurrence(announce);
}

void TFVostrel::ShowReminderNotice(int offset, const QString &title, const QString &message)
{
    // Ownerless: a notice outlives nothing it would need and goes once it has hidden.
    auto *notice = new SlidingNotice;
    notice->DeleteWhenHidden = true;
    notice->AutoPosition = false;
    notice->Title = title;
    notice->MessageText = message;
    notice->PositionY = PopupTop - offset;
    notice->PositionX = PopupLeft;
    notice->AnimateTime = kReminderAnimateTime;
    notice->StayTime = kReminderStayTime;
    notice->Show();
    PlayChime();
}

void TFVostrel::N15Click()
{
    // The menu item is checkable: the click has already toggled its check.
    keys::WindowShow.write(N15->isChecked());
    if (N15->isChecked())
        Timer3->start(); // a full interval before the first check
    else
        Timer3->stop();
}

} // namespace vostrel
