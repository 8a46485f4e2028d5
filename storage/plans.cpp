#include "storage/plans.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/planchanges.h"
#include "storage/planstatements.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace vostrel {

namespace {

// Takes the maximum and stores the row in one transaction, so that another program
// cannot take the same number in between.
int insertOnce(DataConnection &conn, const PlanRecord &plan)
{
    conn.beginWriteTransaction();
    try {
        if (conn.dialect() == SqlDialect::PostgreSql) {
            // Writers of the table queue here, as SQLite's write lock makes them
            // queue, instead of meeting as serialisation failures at the commit;
            // readers are not held up by it.
            DataSet lock(conn);
            lock.setCommandText(QStringLiteral("LOCK TABLE TPlan IN SHARE ROW EXCLUSIVE MODE"));
            lock.execSql();
        }
        int newId = 0;
        {
            DataSet max(conn);
            max.setCommandText(MaxIdStatement());
            max.open();
            newId = max.fieldAsInteger(QStringLiteral("MaxID")) + 1;
        }
        DataSet insert(conn);
        insert.setCommandText(InsertPlanStatement(newId, plan));
        insert.setTextParameter(QStringLiteral(":VTitle"), plan.Title);
        insert.setDateTimeParameter(QStringLiteral(":VBeginDate"), plan.BeginDate);
        insert.execSql();
        insert.close();
        conn.commit();
        return newId;
    } catch (...) {
        conn.rollback();
        throw;
    }
}

} // namespace

bool IsWriteConflict(const QString &text)
{
    // The engines' own words (and SQLSTATE codes, where the driver shows them) for a
    // statement refused only because another writer came first; such a statement
    // changed nothing. Any other error, a lost connection above all, is not tried
    // again: its insert may have been stored.
    // clang-format off
    static const char *const marks[] = {
        "could not serialize", "40001", "deadlock", "40P01",         // PostgreSQL
        "duplicate key", "23505",                                     // PostgreSQL unique key
        "UNIQUE constraint failed",                                   // SQLite
        "Violation of PRIMARY KEY", "was deadlocked",                 // SQL Server
        "ORA-08177", "ORA-00001", "ORA-00060",                        // Oracle
        "Duplicate entry", "Lock wait timeout",                       // MySQL
    };
    // clang-format on
    for (const char *mark : marks) {
        if (text.contains(QLatin1String(mark), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void PauseBeforeRetry(int attempt)
{
    thread_local std::mt19937 rng{std::random_device{}()};
    // 0..25 ms, 0..50, 0..100, 0..200: at most 375 ms of pauses in all.
    const int ceilingMs = 25 << std::min(attempt - 1, 3);
    std::uniform_int_distribution<int> pause(0, ceilingMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
}

void InsertPlan(PlanRecord &plan)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return;
    // A conflict with another program's insert (the same number, a serialisation
    // failure, a deadlock, a lock held too long) is tried again with a fresh maximum,
    // after a pause of random length that doubles each time, so that writers that
    // collided do not collide again: five tries within about a second.
    for (int attempt = 1;; ++attempt) {
        try {
            const int id = insertOnce(*conn, plan);
            plan.ID = id;
            break;
        } catch (const AppError &e) {
            if (attempt >= kInsertTries || !IsWriteConflict(e.message()))
                throw;
        }
        PauseBeforeRetry(attempt);
    }
    // Outside the retry: what a listener does is no reason to insert again.
    emit PlanChanges::instance().planStored(plan);
}

bool UpdatePlan(const PlanRecord &plan)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    DataSet update(*conn);
    update.setCommandText(UpdatePlanStatement(plan));
    update.setTextParameter(QStringLiteral(":VTitle"), plan.Title);
    update.execSql();
    emit PlanChanges::instance().planStored(plan);
    return true;
}

bool DeletePlan(const PlanRecord &plan)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    DataSet del(*conn);
    del.setCommandText(DeletePlanStatement(plan));
    del.execSql();
    emit PlanChanges::instance().planDeleted(plan);
    return true;
}

} // namespace vostrel
