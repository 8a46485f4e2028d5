#pragma once
// The reminder check without a window: which plans to announce at a check, what has
// been announced already, the snoozed reminders and the reminder settings. Every
// moment comes from the clock it is given (the services' database clock), so tests
// give their own.
//
// A check covers the begin times from the moment last checked to one minute after
// now plus the lead time. The start is never shifted by the lead: whatever the lead
// was at the last check, that check's range ended after the moment it ran, so the
// ranges of successive checks join up when the lead grows, and a plan added or moved
// into the next lead minutes is still found. The moment last checked is stored, so
// plans that came due while the program was not running or the machine slept are
// announced at the next check; the announced (plan, begin time) pairs are stored
// too, so overlapping ranges (and a lead that shrinks) never announce a plan twice,
// while a plan moved to another time is announced again.

#include "storage/plans.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QTimer;

namespace vostrel {

class PlanFetcher;

enum class NoticeStyle : int { Desktop = 0, OwnNotice = 1 };

inline constexpr int kMaxLeadMinutes = 7 * 24 * 60;
inline constexpr int kMaxSnoozeMinutes = 24 * 60;
inline constexpr int kDefaultSnoozeMinutes = 5;
// More missed reminders than this at one check come as one summary.
inline constexpr int kMissedSummaryAbove = 5;

struct ReminderSettings {
    int leadMinutes = 0;
    int snoozeMinutes = kDefaultSnoozeMinutes;
    NoticeStyle style = NoticeStyle::Desktop;

    // A stored value that is not a number in its range reads as its default.
    static ReminderSettings read();
    void write() const;
};

// What one check has to announce.
struct ReminderBatch {
    // Announced one by one, in order of begin time.
    std::vector<PlanRecord> plans;
    // Had begun by the time of the check (the program was not running, the machine
    // slept, or the plan was put in the past); when there are more than
    // kMissedSummaryAbove, they are announced as one summary instead.
    std::vector<PlanRecord> missed;
    bool empty() const { return plans.empty() && missed.empty(); }
};

struct SnoozedReminder {
    PlanRecord plan;
    DayNumber until = 0;
};

class ReminderService : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<DayNumber()>;
    explicit ReminderService(Clock clock, QObject *parent = nullptr);
    ~ReminderService() override;

    // How long a minute of snooze lasts in real time (60000 ms; the end-to-end checks
    // shorten it together with the tick).
    void setMinuteMs(int ms);
    int minuteMs() const { return m_minuteMs; }

    const ReminderSettings &settings() const { return m_settings; }
    void setSettings(const ReminderSettings &settings);

    // One check: emits due() when something is to be announced. Returns false when
    // the database cannot be reached (the moment last checked then stays, so the
    // next check covers the time in between; snoozed reminders still come). Errors of the database reach the
    // caller; the moment last checked stays then too.
    bool check();
    // Runs the check's statement on the fetcher's thread (the window's): a quick
    // answer is handled before check() returns, a slow one when it comes, and a
    // check asked for while one is in flight does nothing. Without a fetcher the
    // statement runs on the caller's thread.
    void setFetcher(PlanFetcher *fetcher) { m_fetcher = fetcher; }
    // Whether a check's statement is still out.
    bool checking() const;
    // Reminders switched on again: the time they were off is not caught up.
    void restartFromNow();

    // Announces the plan again after the snooze length; survives a restart.
    void snooze(const PlanRecord &plan);
    std::vector<SnoozedReminder> snoozed() const { return m_snoozed; }

    DayNumber lastChecked() const { return m_lastChecked; }

signals:
    void due(const vostrel::ReminderBatch &batch);
    // A late answer of the database was an error; nobody is there to catch it.
    void checkFailed(const QString &message);

private:
    // The second half of a check, with the rows of [from, now + 1 min + lead).
    bool finishCheck(DayNumber now, std::vector<PlanRecord> rows, bool reached);
    void forgetOldAnnounced(DayNumber now);
    void releaseSnoozed(DayNumber now, std::vector<PlanRecord> &out);
    void scheduleSnoozeTimer();
    void onSnoozeTimer();
    void saveSnoozed() const;
    void saveAnnounced() const;
    bool wasAnnounced(const PlanRecord &plan) const;

    DayNumber clockNow() const { return m_clock(); }

    Clock m_clock;
    ReminderSettings m_settings;
    int m_minuteMs = 60000;
    DayNumber m_lastChecked = 0; // 0: never
    // (plan ID, begin time in ms) pairs already announced, with their begin times.
    std::vector<std::pair<int, qint64>> m_announced;
    std::vector<SnoozedReminder> m_snoozed;
    QTimer *m_snoozeTimer = nullptr;
    PlanFetcher *m_fetcher = nullptr;
};

// The stored values the service reads, for the tests.
namespace reminderkeys {
inline constexpr char LeadMinutes[] = "ReminderLeadMinutes";
inline constexpr char SnoozeMinutes[] = "ReminderSnoozeMinutes";
inline constexpr char NoticeStyle[] = "ReminderNoticeStyle";
inline constexpr char LastChecked[] = "ReminderLastChecked";
inline constexpr char Announced[] = "ReminderAnnounced";
inline constexpr char Snoozed[] = "ReminderSnoozed";
} // namespace reminderkeys

} // namespace vostrel
