#pragma once
// The texts of the statements on TPlan, exactly as the program issues them
// (doubled blanks included), and the few places where an engine needs its own.

#include "storage/dataaccess.h"
#include "storage/plans.h"

#include <QString>

namespace vostrel {

struct QueryFilter;

QString MaxIdStatement();
QString InsertPlanStatement(int newId, const PlanRecord &plan);
QString UpdatePlanStatement(const PlanRecord &plan);
QString DeletePlanStatement(const PlanRecord &plan);
QString MonthPlansStatement(int year, int month);

// The reminder condition as written for an engine whose Now() counts in days.
inline const char kDuePlansStatement[] =
    "SELECT * FROM TPlan  where ((BeginDate-Now())*24*60)<1 and ((BeginDate-Now())*24*60)>=0 ";
// The reminder statement a dialect runs. SQLite: the condition above behind a range
// that its BeginDate index can serve. Others: BeginDate between the parameters
// :VBeginDate (the current moment, included) and :VEndDate (one minute later,
// excluded).
QString DuePlansStatement(SqlDialect dialect);
// Plans whose BeginDate lies in [:VBeginDate, :VEndDate), the same text for every
// engine; the BeginDate index serves it, however long the range.
QString PlansBeginningBetweenStatement();

// The range query. The search piece is not part of the text: it is the parameter
// :VTitle, bound by the caller to "%" + piece + "%".
QString QueryPlansStatement(const QueryFilter &filter, SqlDialect dialect);

} // namespace vostrel
