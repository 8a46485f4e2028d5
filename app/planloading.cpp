#include "app/planloading.h"

#include "app/tfvostrel.h"
#include "forms/errorbox.h"
#include "settings/apperror.h"

namespace vostrel {

namespace {

PlanFetchDone lateHandler(const PlanRowsHandler &handle)
{
    return [handle](const PlanFetchResult &late) {
        handle(late.rows);
        // Nothing is there to catch it now: it is shown here.
        if (!late.error.isEmpty())
            ShowErrorBox(late.error);
    };
}

void handleInTime(const PlanFetchResult &result, const PlanRowsHandler &handle)
{
    handle(result.rows);
    if (!result.error.isEmpty())
        throw AppError(result.error);
}

} // namespace

void LoadMonthThen(PlanFetcher &fetcher, DayNumber date, const PlanRowsHandler &handle)
{
    bool inTime = false;
    const PlanFetchResult result = fetcher.fetchMonth(date, kQuickAnswerMs, &inTime, lateHandler(handle));
    if (inTime)
        handleInTime(result, handle);
}

PlanFetcher &TFVostrel::planFetcher()
{
    // A child of the window: it goes with the window, after the statement in flight.
    if (!m_planFetcher)
        m_planFetcher = new PlanFetcher(this);
    return *m_planFetcher;
}

} // namespace vostrel
