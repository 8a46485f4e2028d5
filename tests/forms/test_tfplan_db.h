#pragma once
// A plan table in a fresh SQLite file for tests that store plans for real, and the
// rows read back with the table's own column names.

#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/plans.h"
#include "tests/storage/tablerows.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace vostrel::testing {

class PlanDatabase {
public:
    PlanDatabase()
    {
        Conn().close();
        m_reachable = jet(m_dir.filePath(QStringLiteral("plans.db")));
        Conn().setConnectionString(m_reachable);
        Conn().setProvider(QStringLiteral("MSDASQL.1"));
        CreateDatabaseFile(m_dir.filePath(QStringLiteral("plans.db")));
        OpenMainConnection(); // gives the new file its table
    }
    ~PlanDatabase() { Conn().close(); }

    // Statements from now on find no database (a folder that does not exist).
    void cutOff() { Conn().setConnectionString(jet(QStringLiteral("/nonexistent-folder/plans.db"))); }
    void reconnect() { Conn().setConnectionString(m_reachable); }

    std::vector<PlanRecord> rows() const { return TableRows(); }

    // Stores a plan as the editor would have, and gives it back with its ID.
    static PlanRecord store(const QString &title, int y, int m, int d, int hour, int minute, int status = 0,
                            int priority = -1)
    {
        PlanRecord p;
        p.BeginDate = EncodeDateTime({y, m, d}, {hour, minute, 0});
        p.Title = title;
        p.TheYear = y;
        p.TheMonth = m;
        p.TheDay = d;
        p.TheCell = DayOfWeek(EncodeDate(y, m, 1)) + d - 1;
        p.Status = status;
        p.priority = priority;
        InsertPlan(p);
        return p;
    }

private:
    static QString jet(const QString &path)
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
            + QStringLiteral(";Persist Security Info=False");
    }

    QTemporaryDir m_dir;
    QString m_reachable;
};

} // namespace vostrel::testing
