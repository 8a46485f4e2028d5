#pragma once
// The import and export through the storage layer run unchanged on every engine.
// Each suite executable says how its engine is reached by defining these.

#include <QString>

#include <string>

// Points Conn() at an empty table TPlan. False, with a reason, when the engine is
// not installed on this machine (the suite is then skipped).
bool PrepareExchangeDatabase(std::string *skipReason);
// Points Conn() at another empty table: another database where the engine test has
// one to spare, else the same table emptied.
void SwitchToAnotherDatabase();
void ReleaseExchangeDatabase();
// From now on the engine refuses to store a plan with this text.
void RefuseTitle(const QString &title);
