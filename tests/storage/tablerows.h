#pragma once
// Every row of TPlan by ID, read back with the table's own column names: what the
// database really holds, whatever the code under test believes it stored.

#include "storage/connection.h"
#include "storage/dataaccess.h"
#include "storage/plans.h"

#include <vector>

namespace vostrel {

inline std::vector<PlanRecord> TableRows()
{
    std::vector<PlanRecord> rows;
    auto conn = OpenDataConnection();
    DataSet ds(*conn);
    ds.setCommandText(QStringLiteral("SELECT * FROM TPlan order by ID"));
    ds.open();
    for (; !ds.eof(); ds.next()) {
        PlanRecord r;
        r.ID = ds.fieldAsInteger(QStringLiteral("ID"));
        r.Title = ds.fieldAsString(QStringLiteral("Title"));
        r.BeginDate = ds.fieldAsDateTime(QStringLiteral("BeginDate"));
        r.Status = ds.fieldAsInteger(QStringLiteral("Status"));
        r.priority = ds.fieldAsInteger(QStringLiteral("priority"));
        r.TheYear = ds.fieldAsInteger(QStringLiteral("TheYear"));
        r.TheMonth = ds.fieldAsInteger(QStringLiteral("TheMonth"));
        r.TheDay = ds.fieldAsInteger(QStringLiteral("TheDay"));
        r.TheCell = ds.fieldAsInteger(QStringLiteral("TheCell"));
        rows.push_back(r);
    }
    return rows;
}

} // namespace vostrel
