#pragma once
// The UID a plan is exported under. It is made of the plan's number, its begin
// (which never changes for a stored plan, while a number freed by a deletion is given
// to the next new plan) and a tag of the database, so that the same plan always gets
// the same UID and a file read back into the same database updates its plans.

#include "storage/plans.h"

#include <QString>

#include <optional>

namespace vostrel {

// Twelve hex digits naming a database by where it lives: the embedded file's full
// path, or the server connection without its passwords. Empty when the connection
// string names nothing usable.
QString DatabaseTag(const QString &connectionString, const QString &provider);
// The tag of the configured database (the main connection's string).
QString ConfiguredDatabaseTag();

// "<ID>-<yyyyMMddTHHmmss>-<tag>@vostrel", the begin in local time.
QString PlanUid(const PlanRecord &plan, const QString &tag);

struct OwnUid {
    int id = -1;
    long long beginSeconds = 0; // local begin as whole seconds of day numbers
    QString tag;
};
// The parts of a UID this program wrote; nothing for any other UID.
std::optional<OwnUid> ParsePlanUid(const QString &uid);

// A begin as whole seconds, the precision files keep.
long long BeginSeconds(DayNumber begin);

} // namespace vostrel
