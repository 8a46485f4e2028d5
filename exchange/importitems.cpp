#include "exchange/importitems.h"

namespace vostrel {

void FillDerivedColumns(PlanRecord &plan)
{
    const CivilDate d = DecodeDate(plan.BeginDate);
    plan.TheYear = d.year;
    plan.TheMonth = d.month;
    plan.TheDay = d.day;
    // The cell of the day in its month's grid: the first day's weekday (Sunday 1)
    // plus the day minus one.
    plan.TheCell = DayOfWeek(EncodeDate(d.year, d.month, 1)) + d.day - 1;
}

} // namespace vostrel
