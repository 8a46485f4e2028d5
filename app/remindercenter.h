#pragma once
// The reminders as the main window shows them: it runs the reminder service's checks,
// hands each reminder to the desktop's notification service or, without one (or by
// the user's choice), to a sliding notice, plays the chime, and answers "snooze" and
// "open" (a plan's editor; of the summary of missed reminders, the task list of its
// plans). The window keeps one of these and delegates to it.

#include "app/reminderservice.h"
#include "platform/desktopnotifier.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;

namespace vostrel {

class SlidingNotice;
class TFVostrel;

// How many plans the summary of missed reminders names before it says how many more
// there are.
inline constexpr int kSummaryPlansShown = 3;

// The text of the summary of missed reminders: the first plans, a line each with its
// time and text under a line with their date, then how many more there are and when
// the last one began.
QString MissedSummaryText(const std::vector<PlanRecord> &missed, int textBase);

class ReminderCenter : public QObject {
    Q_OBJECT
public:
    explicit ReminderCenter(TFVostrel &window);
    ~ReminderCenter() override;

    ReminderService &service() { return m_service; }
    DesktopNotifier &notifier() { return m_notifier; }
    // The menu item that opens the reminders dialog, just above N1.
    QAction *settingsAction() const { return m_settingsAction; }

    // Runs the dialog modally; tests replace it to drive the dialog themselves.
    std::function<int(class TFReminders &)> RunDialog;

    // Right after start-up and at every tick: one check. Errors of the database reach
    // the caller.
    void check();
    // Reminders switched on: the time they were off is not caught up, and the
    // check runs at once instead of a tick later.
    void switchedOn();
    void applyLanguage(int textBase);
    void showSettingsDialog();

    // One reminder: the desktop's notice or a sliding one `offset` pixels above
    // the lowest place, and the chime. Returns the height its sliding notice takes
    // (or would take, should the desktop's service fail).
    int announce(const PlanRecord &plan, int offset);
    // A sliding notice at `offset` pixels above the lowest place.
    SlidingNotice *showOwnNotice(int offset, const QString &title, const QString &message,
                                 const PlanRecord *snoozable);
    // The task list of the plans of a summary of missed reminders.
    void openMissedList(const std::vector<PlanRecord> &missed);

private:
    // A sliding notice at its place with its texts, not shown yet.
    SlidingNotice *makeOwnNotice(int offset, const QString &title, const QString &message);
    void announceBatch(const ReminderBatch &batch);
    int announceSummary(const std::vector<PlanRecord> &missed, int offset);
    int ownNoticeHeight(const QString &title, const QString &message, bool snooze, bool open) const;
    void onAction(uint id, const QString &key);

    TFVostrel &m_window;
    ReminderService m_service;
    DesktopNotifier m_notifier;
    QAction *m_settingsAction = nullptr;
    // Desktop notices still on the screen, by the server's id: reminders of one plan,
    // and summaries of missed ones.
    std::map<uint, PlanRecord> m_shown;
    std::map<uint, std::vector<PlanRecord>> m_shownSummaries;
};

} // namespace vostrel
