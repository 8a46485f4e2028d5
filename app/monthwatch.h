#pragma once
// Keeps the shown month in step with a database that other programs write too (a
// calendar shared on a server): once a minute the month's rows are read again, off
// the window's thread, and compared with what the window shows. Only when another
// client added, changed or deleted one of them is the month built again. Changes
// made in this program reach the comparison through PlanChanges, so they never
// cause a rebuild of their own.

#include "calendar/daynumber.h"
#include "storage/plans.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTimer;

namespace vostrel {

class PlanFetcher;

class MonthWatch : public QObject {
    Q_OBJECT
public:
    using Rebuild = std::function<void(DayNumber date)>;
    // `rebuild` builds the month of the date again (the window's RebuildMonth).
    explicit MonthWatch(Rebuild rebuild, QObject *parent = nullptr);
    ~MonthWatch() override;

    // The month of `date` was shown with these rows.
    void monthLoaded(DayNumber date, const std::vector<PlanRecord> &rows);
    // One comparison (the timer's tick); the answer is handled when it comes.
    void check();
    // Whether a comparison's statement is still out (tests wait for it).
    bool busy() const;
    // Time between two comparisons (60000 ms).
    void setInterval(int ms);

private:
    void compare(const std::vector<PlanRecord> &rows);
    bool inShownMonth(const PlanRecord &record) const;
    static quint64 fingerprint(const PlanRecord &record);

    Rebuild m_rebuild;
    std::unique_ptr<PlanFetcher> m_fetcher;
    QTimer *m_timer = nullptr;
    DayNumber m_date = 0;
    CivilDate m_month{};
    bool m_known = false;
    // The shown month's plans: ID -> fingerprint of what the cell shows of it.
    std::map<int, quint64> m_shown;
};

} // namespace vostrel
