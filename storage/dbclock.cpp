#include "storage/dbclock.h"

#include "settings/dateformats.h"

namespace vostrel {

namespace {

std::function<DayNumber()> &clock()
{
    static std::function<DayNumber()> c;
    return c;
}

} // namespace

DayNumber DatabaseNow()
{
    const auto &c = clock();
    return c ? c() : Now();
}

void SetDatabaseClock(std::function<DayNumber()> c) { clock() = std::move(c); }

} // namespace vostrel
