#include "app/planloading.h"

#include "app/tfvostrel.h"
#include "forms/errorboundary.h"
#include "settings/apperror.h"

namespace vostrel {

namespace {

PlanFetchDone lateHandler(const MonthHandler &handle, const Services &services)
{
    // The services are the window's, and the window outlives its fetcher.
    return [handle, services = &services](const PlanFetchResult &late) {
        handle(late);
        // Nothing is there to catch it now: it is shown here.
        if (!late.error.isEmpty())
            ShowError(*services, late.error);
    };
}

void handleInTime(const PlanFetchResult &result, const MonthHandler &handle)
{
    handle(result);
    if (!result.error.isEmpty())
        throw AppError(result.error);
}

} // namespace

void LoadMonthThen(PlanFetcher &fetcher, DayNumber date, const MonthHandler &handle, const Services &services)
{
    bool inTime = false;
    const PlanFetchResult result = fetcher.fetchMonth(date, kQuickAnswerMs, &inTime, lateHandler(handle, services));
    if (inTime)
        handleInTime(result, handle);
}

PlanFetcher &TFVostrel::planFetcher()
{
    // A child of the window: it goes with the window, after the statement in flight.
    if (!m_planFetcher)
        m_planFetcher = new PlanFetcher(m_services.databaseClock, this);
    return *m_planFetcher;
}

} // namespace vostrel
