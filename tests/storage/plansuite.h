#pragma once
// The statement suite runs unchanged on every engine. Each suite executable says how
// its engine is reached by defining these.

#include <QString>

#include <string>

// Points Conn() at an empty table TPlan. False, with a reason, when the engine is
// not installed on this machine (the suite is then skipped).
bool PreparePlanDatabase(std::string *skipReason);
void ReleasePlanDatabase();
// A connection string of this engine whose database cannot be reached.
QString UnreachableConnectionString();
// Judges how many of the concurrent inserts failed (the suite checks the rest).
void ExpectConcurrentFailures(int failures);
