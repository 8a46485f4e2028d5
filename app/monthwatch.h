#pragma once
// Keeps the shown month in step with a database that other programs write too (a
// calendar shared on a server): once a minute the month is read again, off the
// window's thread, with the statements of a month load (its rows, then its repeating
// plans with their occurrence changes), and compared with what the window shows
// (storage/monthcontent.h). Only when another client changed what the month shows
// (a plan, a rule that reaches into the month, an occurrence deleted, moved or given
// a status) is the month built again. Changes made in this program reach the
// comparison through PlanChanges, so they never cause a rebuild of their own.

#include "calendar/daynumber.h"
#include "storage/monthcontent.h"
#include "storage/planfetch.h"

#include <QObject>

#include <functional>
#include <memory>
#include <set>

class QTimer;

namespace vostrel {

class MonthWatch : public QObject {
    Q_OBJECT
public:
    using Rebuild = std::function<void(DayNumber date)>;
    // `rebuild` builds the month of the date again (the window's RebuildMonth); the
    // statements' Now() asks `clock` (the wall clock when it is empty).
    explicit MonthWatch(Rebuild rebuild, PlanFetcher::Clock clock = {}, QObject *parent = nullptr);
    ~MonthWatch() override;

    // The window asked for a month: nothing is compared until it is loaded.
    void monthRequested();
    // The month of `date` was shown with this load's rows and repeating plans.
    void monthLoaded(DayNumber date, const PlanFetchResult &loaded);
    // One comparison (the timer's tick); the answer is handled when it comes.
    void check();
    // Whether a comparison's statement is still out (tests wait for it).
    bool busy() const;
    // Time between two comparisons (60000 ms).
    void setInterval(int ms);

private:
    void compare(const PlanFetchResult &stored);
    void ownChange();

    Rebuild m_rebuild;
    std::unique_ptr<PlanFetcher> m_fetcher;
    QTimer *m_timer = nullptr;
    DayNumber m_date = 0;
    bool m_known = false;
    MonthContent m_shown;
    // Counts this program's own changes and loads: an answer read before the latest
    // of them may not show it yet, and is dropped instead of compared.
    unsigned m_generation = 0;
    // Plans whose rule or occurrences this program changed since the last comparison:
    // what the next answer shows of them is taken as shown.
    std::set<int> m_ownRepeatChanges;
};

} // namespace vostrel
