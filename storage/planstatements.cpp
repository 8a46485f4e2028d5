#include "storage/planstatements.h"

#include "storage/planqueries.h"

namespace vostrel {

namespace {

QString num(int v) { return QString::number(v); }

} // namespace

QString MaxIdStatement() { return QStringLiteral("select Max(ID) as MaxID from tPlan"); }

QString InsertPlanStatement(int newId, const PlanRecord &p)
{
    // The year is taken from BeginDate itself; it equals TheYear as the editor fills it.
    const int year = DecodeDate(p.BeginDate).year;
    return QStringLiteral("INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,TheDay,TheCell) VALUES (")
        + num(newId) + QStringLiteral(",") + QStringLiteral(":VTitle,") + QStringLiteral(":VBeginDate,")
        + num(p.Status) + u',' + num(p.priority) + u',' + num(year) + u',' + num(p.TheMonth) + u','
        + num(p.TheDay) + u',' + num(p.TheCell) + u')';
}

QString UpdatePlanStatement(const PlanRecord &p)
{
    return QStringLiteral("update  tplan set Title=:VTitle ,Status=") + num(p.Status)
        + QStringLiteral(" ,priority=") + num(p.priority) + QStringLiteral(" where id=") + num(p.ID);
}

QString DeletePlanStatement(const PlanRecord &p)
{
    return QStringLiteral("delete from  tplan   where id=") + num(p.ID);
}

QString MonthPlansStatement(int year, int month)
{
    return QStringLiteral("SELECT * FROM TPlan  where TheYear=") + num(year) + QStringLiteral(" and theMonth=")
        + num(month) + QStringLiteral(" order by  TheYear,TheMonth,TheDay,Status desc ");
}

QString DuePlansStatement(SqlDialect dialect)
{
    if (dialect == SqlDialect::Sqlite) {
        // The outer bounds (one second wider than the minute on each side) let the
        // index narrow the rows; the exact condition then decides, so the rows are
        // those of the plain condition.
        return QStringLiteral("SELECT * FROM TPlan  where BeginDate>=Now()-(1.0/86400) and "
                              "BeginDate<Now()+(61.0/86400) and ((BeginDate-Now())*24*60)<1 and "
                              "((BeginDate-Now())*24*60)>=0 ");
    }
    // Other engines subtract date-times in their own units; the same minute is
    // given to them as two bound moments.
    return QStringLiteral("SELECT * FROM TPlan  where BeginDate>=:VBeginDate and BeginDate<:VEndDate ");
}

QString PlansBeginningBetweenStatement()
{
    return QStringLiteral("SELECT * FROM TPlan  where BeginDate>=:VBeginDate and BeginDate<:VEndDate ");
}

QString QueryPlansStatement(const QueryFilter &filter, SqlDialect dialect)
{
    QString s = QStringLiteral("SELECT * FROM TPlan  where 1=1");
    s += QStringLiteral(" and (BeginDate>:VBeginDate and BeginDate<:VEndDate) ");
    if (!TrimBlanksAndControls(filter.TitlePart).isEmpty()) {
        // SQLite's LIKE already ignores the case of Latin letters; elsewhere both
        // sides are brought to upper case.
        s += dialect == SqlDialect::Sqlite ? QStringLiteral(" and Title like :VTitle")
                                           : QStringLiteral(" and upper(Title) like upper(:VTitle)");
    }
    if (filter.StatusIndex >= 0)
        s += QStringLiteral(" and Status=") + num(filter.StatusIndex);
    s += QStringLiteral(" order by   BeginDate,Status  ");
    return s;
}

} // namespace vostrel
