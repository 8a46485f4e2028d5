#pragma once
// Plans written as an iCalendar file: one task (VTODO) per plan, begin and due at the
// plan's begin in the local time zone, which the file carries as a VTIMEZONE.

#include "storage/planrepeats.h"
#include "storage/plans.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

namespace vostrel {

// The category every exported plan carries, naming the program.
inline constexpr char kExportCategory[] = "Vostrel";

// The rules of repeating plans by plan ID.
using PlanRules = std::map<int, RepeatingPlan>;

// The whole file (CRLF line ends, folded lines). `tag` is the database's tag for the
// UIDs; `stamp` the moment of the export (DTSTAMP), in any time zone. A plan with a
// rule in `rules` is written once with its RRULE and its deleted occurrences as
// EXDATE.
QByteArray WritePlansIcs(const std::vector<PlanRecord> &plans, const QString &tag, const QDateTime &stamp,
                         const PlanRules &rules = {});

// RFC 5545 PRIORITY of a plan priority: urgent 1, fairly urgent 3, normal 5, not
// urgent 9, none (and unknown codes) 0.
int IcsPriority(int planPriority);

} // namespace vostrel
