#pragma once
// How the window reads plans without waiting on the database: the month load (and
// the reminder service's check, app/reminderservice.h) run on the fetcher's thread.
// An answer that comes quickly (the embedded file, a healthy server) is handled
// before the call returns, as if the statement had run here; a slow one is handled
// when it comes, and the window paints and answers meanwhile.

#include "storage/planfetch.h"

#include <functional>

namespace vostrel {

struct Services;

// How long a caller waits for the answer, processing events, before going on.
inline constexpr int kQuickAnswerMs = 500;

// A month's rows and its repeating plans.
using MonthHandler = std::function<void(const PlanFetchResult &)>;

// The month of `date`. A quick answer's rows go to `handle` before this returns and
// its error is thrown (AppError) to the caller; a late answer's rows go to `handle`
// when they come and its error is shown in the error box of `services`, which must
// outlive the fetcher.
void LoadMonthThen(PlanFetcher &fetcher, DayNumber date, const MonthHandler &handle, const Services &services);

} // namespace vostrel
