#pragma once
// How the window reads plans without waiting on the database: the month load (and
// the reminder service's check, app/reminderservice.h) run on the fetcher's thread.
// An answer that comes quickly (the embedded file, a healthy server) is handled
// before the call returns, as if the statement had run here; a slow one is handled
// when it comes, and the window paints and answers meanwhile.

#include "storage/planfetch.h"

namespace vostrel {

// How long a caller waits for the answer, processing events, before going on.
inline constexpr int kQuickAnswerMs = 500;

using PlanRowsHandler = std::function<void(const std::vector<PlanRecord> &)>;

// The month of `date`. A quick answer's rows go to `handle` before this returns and
// its error is thrown (AppError) to the caller; a late answer's rows go to `handle`
// when they come and its error is shown in the error box.
void LoadMonthThen(PlanFetcher &fetcher, DayNumber date, const PlanRowsHandler &handle);

} // namespace vostrel
