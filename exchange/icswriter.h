#pragma once
// Plans written as an iCalendar file: one task (VTODO) per plan, begin and due at the
// plan's begin in the local time zone, which the file carries as a VTIMEZONE.

#include "storage/plans.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace vostrel {

// The category every exported plan carries, naming the program.
inline constexpr char kExportCategory[] = "Vostrel";

// The whole file (CRLF line ends, folded lines). `tag` is the database's tag for the
// UIDs; `stamp` the moment of the export (DTSTAMP), any time spec.
QByteArray WritePlansIcs(const std::vector<PlanRecord> &plans, const QString &tag, const QDateTime &stamp);

// RFC 5545 PRIORITY of a plan priority: urgent 1, fairly urgent 3, normal 5, not
// urgent 9, none (and unknown codes) 0.
int IcsPriority(int planPriority);

} // namespace vostrel
