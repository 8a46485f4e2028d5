#include "storage/planqueries.h"

#include "storage/connection.h"
#include "storage/dbclock.h"
#include "storage/planstatements.h"

namespace vostrel {

namespace {

// Column numbers looked up once per statement, not once per row.
class PlanRowReader {
public:
    explicit PlanRowReader(const DataSet &ds)
        : m_ds(ds),
          m_id(ds.fieldIndex(QStringLiteral("ID"))),
          m_title(ds.fieldIndex(QStringLiteral("title"))),
          m_status(ds.fieldIndex(QStringLiteral("Status"))),
          m_year(ds.fieldIndex(QStringLiteral("TheYear"))),
          m_month(ds.fieldIndex(QStringLiteral("TheMonth"))),
          m_day(ds.fieldIndex(QStringLiteral("TheDay"))),
          m_cell(ds.fieldIndex(QStringLiteral("TheCell"))),
          m_begin(ds.fieldIndex(QStringLiteral("BeginDate"))),
          m_priority(ds.fieldIndex(QStringLiteral("priority")))
    {
    }

    PlanRecord read() const
    {
        PlanRecord r;
        r.ID = m_ds.asInteger(m_id);
        r.Title = m_ds.asString(m_title);
        r.Status = m_ds.asInteger(m_status);
        r.TheYear = m_ds.asInteger(m_year);
        r.TheMonth = m_ds.asInteger(m_month);
        r.TheDay = m_ds.asInteger(m_day);
        r.TheCell = m_ds.asInteger(m_cell);
        r.BeginDate = m_ds.asDateTime(m_begin);
        r.priority = m_ds.asInteger(m_priority);
        r.EntryMark = int(EntryMarkCode::NewEntry);
        return r;
    }

private:
    const DataSet &m_ds;
    int m_id, m_title, m_status, m_year, m_month, m_day, m_cell, m_begin, m_priority;
};

void visitRows(DataSet &ds, const PlanVisitor &visit)
{
    ds.open();
    if (ds.eof())
        return;
    const PlanRowReader reader(ds);
    for (; !ds.eof(); ds.next())
        visit(reader.read());
}

} // namespace

bool ForEachMonthPlan(DayNumber date, const PlanVisitor &visit)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    const CivilDate d = DecodeDate(date);
    DataSet ds(*conn);
    ds.setCommandText(MonthPlansStatement(d.year, d.month));
    visitRows(ds, visit);
    return true;
}

bool ForEachDuePlan(const PlanVisitor &visit)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    DataSet ds(*conn);
    ds.setCommandText(DuePlansStatement(conn->dialect()));
    if (conn->dialect() != SqlDialect::Sqlite) {
        const DayNumber now = DatabaseNow();
        ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), now);
        ds.setDateTimeParameter(QStringLiteral(":VEndDate"), now + 1.0 / (24 * 60));
    }
    visitRows(ds, visit);
    return true;
}

bool ForEachPlanBeginningBetween(DayNumber from, DayNumber to, const PlanVisitor &visit)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    DataSet ds(*conn);
    ds.setCommandText(PlansBeginningBetweenStatement());
    ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), from);
    ds.setDateTimeParameter(QStringLiteral(":VEndDate"), to);
    visitRows(ds, visit);
    return true;
}

QueryFilter MakeQueryFilter(DayNumber firstDay, DayNumber lastDay, const QString &text,
                            int statusIndex)
{
    QueryFilter f;
    f.AfterTime = DateOf(firstDay) - 1 + EncodeTime(23, 59, 59);
    f.BeforeTime = DateOf(lastDay) + 1;
    f.TitlePart = TrimBlanksAndControls(text);
    f.StatusIndex = statusIndex;
    return f;
}

bool ForEachQueriedPlan(const QueryFilter &filter, const PlanVisitor &visit)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    DataSet ds(*conn);
    ds.setCommandText(QueryPlansStatement(filter, conn->dialect()));
    ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), filter.AfterTime);
    ds.setDateTimeParameter(QStringLiteral(":VEndDate"), filter.BeforeTime);
    // The piece travels as a parameter, so no character of it can change the statement.
    const QString piece = TrimBlanksAndControls(filter.TitlePart);
    if (!piece.isEmpty())
        ds.setTextParameter(QStringLiteral(":VTitle"), u'%' + piece + u'%');
    visitRows(ds, visit);
    return true;
}

} // namespace vostrel
