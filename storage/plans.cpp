#include "storage/plans.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/planstatements.h"

namespace vostrel {

namespace {

// Takes the maximum and stores the row in one transaction, so that another program
// cannot take the same number in between.
int insertOnce(DataConnection &conn, const PlanRecord &plan)
{
    conn.beginWriteTransaction();
    try {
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

void InsertPlan(PlanRecord &plan)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return;
    // A conflict with another program's insert (the same number, a serialisation
    // failure, a lock held too long) is tried once more with a fresh maximum.
    for (int attempt = 0;; ++attempt) {
        try {
            const int id = insertOnce(*conn, plan);
            plan.ID = id;
            return;
        } catch (const AppError &) {
            if (attempt >= 1)
                throw;
        }
    }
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
    return true;
}

} // namespace vostrel
