#include "storage/planfetch.h"

#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/planqueries.h"

#include <QEventLoop>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace vostrel {

struct PlanFetcher::Request {
    PlanFetchDone late;
    // Set on this object's thread only.
    bool finished = false;
    bool superseded = false;
    QEventLoop *waiting = nullptr; // the loop of a caller still waiting for it
    PlanFetchResult result;
    // Read by the worker before it starts.
    std::atomic<bool> cancelled{false};
};

namespace {

PlanFetchResult collect(const std::function<bool(const PlanVisitor &)> &statement)
{
    PlanFetchResult r;
    try {
        r.reached = statement([&r](const PlanRecord &plan) { r.rows.push_back(plan); });
    } catch (const AppError &e) {
        r.reached = true;
        r.error = e.message();
    } catch (const std::exception &e) {
        r.reached = true;
        r.error = QString::fromUtf8(e.what());
    }
    return r;
}

} // namespace

PlanFetchResult ReadMonth(DayNumber date, const std::function<DayNumber()> &clock)
{
    PlanFetchResult result = collect([&](const PlanVisitor &visit) { return ForEachMonthPlan(date, visit, clock); });
    if (result.reached && result.error.isEmpty()) {
        const CivilDate d = DecodeDate(date);
        const DayNumber first = EncodeDate(d.year, d.month, 1);
        try {
            bool reached = false;
            result.repeats = ReadMonthRepeats(first, first + DaysInMonth(d.year, d.month) - 1, &reached);
            // The connection was lost between the two statements: the month is not
            // whole, and a comparison must not take it for a month without repeats.
            if (!reached)
                result.error = QString::fromLatin1(kCantConnect);
        } catch (const AppError &e) {
            result.error = e.message();
        }
    }
    return result;
}

PlanFetcher::PlanFetcher(Clock clock, QObject *parent)
    : QObject(parent), m_clock(std::move(clock)), m_pool(std::make_unique<QThreadPool>())
{
    // One statement at a time, in the order asked: a month load and a reminder check
    // never compete for a slow server.
    m_pool->setMaxThreadCount(1);
    // The thread stays for the next statement instead of being made anew.
    m_pool->setExpiryTimeout(-1);
}

PlanFetcher::~PlanFetcher()
{
    if (m_month)
        m_month->cancelled = true;
    m_pool->clear();
    m_pool->waitForDone();
}

bool PlanFetcher::busy() const { return m_inFlight > 0; }

void PlanFetcher::deliver(const std::shared_ptr<Request> &request, const PlanFetchResult &result)
{
    --m_inFlight;
    if (request == m_due)
        m_due.reset();
    if (request->superseded)
        return;
    request->finished = true;
    if (request->waiting) {
        request->result = result;
        request->waiting->quit();
        return;
    }
    if (request->late)
        request->late(result);
}

PlanFetchResult PlanFetcher::run(std::shared_ptr<Request> request, std::function<PlanFetchResult()> work,
                                 int waitMs, bool *inTime)
{
    *inTime = false;
    ++m_inFlight;
    QPointer<PlanFetcher> self(this);
    m_pool->start(QRunnable::create([self, request, work] {
        PlanFetchResult result;
        if (!request->cancelled)
            result = work();
        // Back on the fetcher's thread; dropped when the fetcher is gone.
        if (self) {
            QMetaObject::invokeMethod(
                self.data(), [self, request, result] {
                    if (self)
                        self->deliver(request, result);
                },
                Qt::QueuedConnection);
        }
    }));

    QEventLoop loop;
    request->waiting = &loop;
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    if (!request->finished && !request->superseded)
        loop.exec();
    request->waiting = nullptr;
    if (request->finished) {
        *inTime = true;
        return request->result;
    }
    return PlanFetchResult();
}

PlanFetchResult PlanFetcher::fetchMonth(DayNumber date, int waitMs, bool *inTime, PlanFetchDone late)
{
    if (m_month && !m_month->finished) {
        // The older month is not wanted any more: skip it, stop waiting for it.
        m_month->superseded = true;
        m_month->cancelled = true;
        if (m_month->waiting)
            m_month->waiting->quit();
    }
    auto request = std::make_shared<Request>();
    request->late = std::move(late);
    m_month = request;
    return run(request, [date, clock = m_clock] { return ReadMonth(date, clock); }, waitMs, inTime);
}

PlanFetchResult PlanFetcher::fetchDue(DayNumber from, DayNumber to, int waitMs, bool *inTime, PlanFetchDone late)
{
    if (m_due) {
        *inTime = false;
        return PlanFetchResult();
    }
    auto request = std::make_shared<Request>();
    request->late = std::move(late);
    m_due = request;
    return run(request, [from, to, clock = m_clock] {
        // Occurrences of repeating plans come beside the plans themselves.
        return collect([&](const PlanVisitor &visit) {
            return ForEachPlanBeginningBetween(from, to, visit, clock) && ForEachOccurrenceBeginningBetween(from, to, visit);
        });
    }, waitMs, inTime);
}

} // namespace vostrel
