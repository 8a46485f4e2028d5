#pragma once
// What the embedded SQLite engine needs so that the program's statements run on it
// unchanged: a Now() function counting in days, and the plan table in new files.

#include "calendar/daynumber.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace vostrel {

// Registers Now() on an open SQLite connection: the moment `clock` gives (the wall
// clock while it is empty) as a day number, so that "(BeginDate-Now())*24*60"
// counts minutes. The clock must outlive the connection. False when the connection
// is not a SQLite one of the system library.
bool RegisterSqliteNow(const QSqlDatabase &db, const std::function<DayNumber()> *clock);

// Creates the plan table and its indexes, in one transaction, and the write-ahead
// journal, in a database that holds nothing yet. Returns the engine's error text,
// empty on success.
QString CreatePlanSchema(const QSqlDatabase &db);

// With a write-ahead journal, commits need not wait for the disk: a commit then
// survives a crash of the program (not of the machine) and the file stays
// consistent either way. Files with another journal keep full syncing.
void RelaxWalSync(const QSqlDatabase &db);

// Whether a column of the current row of a SQLite statement holds a date-time: its
// declared type names a date or a time. `statement` is QSqlResult::handle().
bool SqliteColumnIsDateTime(const QVariant &statement, int column);

} // namespace vostrel
