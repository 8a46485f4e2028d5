#pragma once
// The statements that read plans for the window, run on a thread of their own, so
// that a server slow to answer (one that accepts a connection and then says nothing
// keeps a login waiting for its whole timeout) never stops the window from painting
// and answering. Each statement opens its own connection there, as every statement
// does; the rows come back to the thread that asked, through its event loop.

#include "storage/planoccurrences.h"
#include "storage/plans.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QThreadPool;

namespace vostrel {

struct PlanFetchResult {
    std::vector<PlanRecord> rows; // in the statement's order
    bool reached = false;         // false: no connection could be opened (nothing read)
    QString error;                // the database's error; the rows read before it are kept
    MonthRepeats repeats;         // a month's repeating plans (month requests only)
};

using PlanFetchDone = std::function<void(const PlanFetchResult &)>;

// The month of `date` as a month load reads it, on the calling thread: its rows, then
// its repeating plans (two statements, each on its indexed columns). The embedded
// engine's Now() asks `clock` (the wall clock when it is empty).
PlanFetchResult ReadMonth(DayNumber date, const std::function<DayNumber()> &clock = {});

class PlanFetcher : public QObject {
public:
    using Clock = std::function<DayNumber()>;
    // The statements' moment comes from `clock` (the wall clock when it is empty):
    // the due check asks it, and the embedded engine's Now() answers with it.
    explicit PlanFetcher(Clock clock = {}, QObject *parent = nullptr);
    // Waits for the statement in flight (at most a login timeout and the statement).
    ~PlanFetcher() override;
    PlanFetcher(const PlanFetcher &) = delete;
    PlanFetcher &operator=(const PlanFetcher &) = delete;

    // The plans of the month of `date`. When they come within waitMs (the events of
    // this thread are processed meanwhile) they are returned and *inTime is true.
    // Otherwise *inTime is false and `late` gets them when they come, on this
    // object's thread. A newer request supersedes this one: its rows are then never
    // handed on, its wait ends at once, and it does not run if it has not started.
    PlanFetchResult fetchMonth(DayNumber date, int waitMs, bool *inTime, PlanFetchDone late);

    // The plans beginning in [from, to) (the reminder check), the same way. While a
    // check is still in flight a new one is not started: *inTime is false and nothing
    // is ever handed on for it.
    PlanFetchResult fetchDue(DayNumber from, DayNumber to, int waitMs, bool *inTime, PlanFetchDone late);

    // Whether a statement is queued or running (tests wait for it to settle).
    bool busy() const;

private:
    struct Request;
    PlanFetchResult run(std::shared_ptr<Request> request, std::function<PlanFetchResult()> work, int waitMs,
                        bool *inTime);
    void deliver(const std::shared_ptr<Request> &request, const PlanFetchResult &result);

    Clock m_clock;
    std::unique_ptr<QThreadPool> m_pool;
    std::shared_ptr<Request> m_month; // the newest month request
    std::shared_ptr<Request> m_due;   // the check in flight, if any
    int m_inFlight = 0;
};

} // namespace vostrel
