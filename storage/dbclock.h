#pragma once
// The current moment as the database sees it. The embedded engine's Now() and the
// reminder condition of the other engines both read it, so tests can fix it.

#include "calendar/daynumber.h"

#include <functional>

namespace vostrel {

DayNumber DatabaseNow();
// Replaces the wall clock; an empty function restores it.
void SetDatabaseClock(std::function<DayNumber()> clock);

} // namespace vostrel
