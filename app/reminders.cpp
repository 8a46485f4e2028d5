// Reminders: a check right after start-up and at every tick of Timer3; the reminder
// center decides what to announce and where.
#include "app/tfvostrel.h"

#include "app/chime.h"
#include "app/remindercenter.h"
#include "app/slidingnotice.h"
#include "forms/errorbox.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "settings/settingkeys.h"

namespace vostrel {

void TFVostrel::connectReminders()
{
    m_reminders = new ReminderCenter(*this);
    // The end-to-end checks cannot wait a minute for a tick: they may shorten it,
    // and a minute of snooze with it.
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("VOSTREL_REMINDER_INTERVAL_MS", &ok);
    if (ok && interval > 0) {
        Timer3->setInterval(interval);
        m_reminders->service().setMinuteMs(interval);
    }
    connect(Timer3, &QTimer::timeout, this, &TFVostrel::Timer3Timer);
    connect(N15, &QAction::triggered, this, &TFVostrel::N15Click);
}

void TFVostrel::startReminders()
{
    // Right after start-up, so a plan due in the first minute, or one that came due
    // while the program was not running, is not missed.
    if (!N15->isChecked())
        return;
    try {
        m_reminders->check();
    } catch (const AppError &e) {
        ShowErrorBox(e.message());
    }
}

void TFVostrel::Timer3Timer()
{
    // An unreachable database makes the tick pass quietly; an error of the database
    // goes on to the application's guard, which shows it.
    m_reminders->check();
}

void TFVostrel::ShowReminderNotice(int offset, const QString &title, const QString &message)
{
    m_reminders->showOwnNotice(offset, title, message, nullptr);
    PlayChime();
}

void TFVostrel::N15Click()
{
    // The menu item is checkable: the click has already toggled its check.
    keys::WindowShow.write(N15->isChecked());
    if (N15->isChecked()) {
        Timer3->start();
        m_reminders->switchedOn();
    } else {
        Timer3->stop();
    }
}

} // namespace vostrel
