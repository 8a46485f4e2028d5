/*
 * Connects import and export with the plan store. An import runs in two steps. PreviewImport plans
 * against the stored plans in the file's span on its own connection. StoreImport plans again
 * inside a write transaction and refuses with CalendarChangedError when the decisions differ from
 * the preview. It then writes inserts under fresh IDs and updates, commits, and only then stores
 * repeat rules. Export reads the plans of a filter and the rules of those among them that repeat.
 */
#include "exchange/planexchange.h"

#include "storage/connection.h"
#include "storage/planrepeats.h"
#include "storage/planstatements.h"

namespace vostrel {

namespace {

// The statements' range bounds are exclusive; a second either side keeps the
// first and last begins inside.
constexpr DayNumber kOneSecond = 1.0 / 86400.0;

// The stored plans whose begin lies in [first, last], read on `conn` (inside the
// caller's transaction when it has one).
std::vector<PlanRecord> ReadStored(DataConnection &conn, DayNumber first, DayNumber last)
{
    QueryFilter filter;
    // For example, first 45000.5 and last 45001.5 query begins strictly between 45000.5 minus one
    // second and 45001.5 plus one second, so plans at exactly those begins are read.
    filter.AfterTime = first - kOneSecond;
    filter.BeforeTime = last + kOneSecond;
    DataSet ds(conn);
    ds.setCommandText(QueryPlansStatement(filter, conn.dialect()));
    ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), filter.AfterTime);
    ds.setDateTimeParameter(QStringLiteral(":VEndDate"), filter.BeforeTime);
    ds.open();
    std::vector<PlanRecord> rows;
    // An empty result returns before any field index is looked up; each index is then found once
    // and reused for every row.
    if (ds.eof())
        return rows;
    const int id = ds.fieldIndex(QStringLiteral("ID"));
    const int title = ds.fieldIndex(QStringLiteral("Title"));
    const int begin = ds.fieldIndex(QStringLiteral("BeginDate"));
    const int status = ds.fieldIndex(QStringLiteral("Status"));
    const int priority = ds.fieldIndex(QStringLiteral("priority"));
    const int year = ds.fieldIndex(QStringLiteral("TheYear"));
    const int month = ds.fieldIndex(QStringLiteral("TheMonth"));
    const int day = ds.fieldIndex(QStringLiteral("TheDay"));
    const int cell = ds.fieldIndex(QStringLiteral("TheCell"));
    for (; !ds.eof(); ds.next()) {
        PlanRecord r;
        r.ID = ds.asInteger(id);
        r.Title = ds.asString(title);
        r.BeginDate = ds.asDateTime(begin);
        r.Status = ds.asInteger(status);
        r.priority = ds.asInteger(priority);
        r.TheYear = ds.asInteger(year);
        r.TheMonth = ds.asInteger(month);
        r.TheDay = ds.asInteger(day);
        r.TheCell = ds.asInteger(cell);
        rows.push_back(r);
    }
    return rows;
}

std::vector<PlanRecord> StoredFor(DataConnection &conn, const IncomingItems &incoming)
{
    DayNumber first = 0, last = 0;
    // A file without plans reads nothing from the store.
    if (!IncomingSpan(incoming, first, last))
        return {};
    return ReadStored(conn, first, last);
}

void Insert(DataConnection &conn, int id, const PlanRecord &plan)
{
    DataSet insert(conn);
    insert.setCommandText(InsertPlanStatement(id, plan));
    insert.setTextParameter(QStringLiteral(":VTitle"), plan.Title);
    insert.setDateTimeParameter(QStringLiteral(":VBeginDate"), plan.BeginDate);
    insert.execSql();
}

void Update(DataConnection &conn, const PlanRecord &plan)
{
    DataSet update(conn);
    update.setCommandText(UpdatePlanStatement(plan));
    update.setTextParameter(QStringLiteral(":VTitle"), plan.Title);
    update.execSql();
}

void StoreIncomingRepeat(const PlanRecord &plan, const std::optional<IncomingRepeat> &repeat)
{
    if (!repeat)
        return;
    // Excluded days are stored only after the rule itself was stored, and each day becomes an
    // occurrence change of that rule.
    if (!StoreRepeatRule(plan, repeat->rule))
        return;
    for (int day : repeat->excludedDays)
        StoreOccurrenceChange(plan, repeat->rule, {day, true, 0, 0});
}

} // namespace

QueryFilter AllPlansFilter()
{
    // 1753 is the first year of SQL Server's datetime; 9999 the last of every engine's.
    QueryFilter f;
    f.AfterTime = EncodeDate(1753, 1, 1);
    f.BeforeTime = EncodeDate(9999, 12, 31);
    return f;
}

QueryFilter DaysFilter(DayNumber firstDay, DayNumber lastDay)
{
    return MakeQueryFilter(firstDay, lastDay, QString(), -1);
}

std::vector<PlanRecord> PlansForExport(const QueryFilter &filter)
{
    std::vector<PlanRecord> plans;
    // A false return becomes an AppError with the can't-connect text, so no partial list is handed
    // back.
    if (!ForEachQueriedPlan(filter, [&](const PlanRecord &p) { plans.push_back(p); }))
        throw AppError(QString::fromLatin1(kCantConnect));
    return plans;
}

PlanRules RulesForExport(const std::vector<PlanRecord> &plans)
{
    PlanRules all;
    if (plans.empty())
        return all;
    // One statement over every day a rule can reach.
    ForEachRepeatingPlan(0, kOpenEndDay, [&](const RepeatingPlan &p) { all.emplace(p.Plan.ID, p); });
    // Keeps only the rules of the exported plans, keyed by plan ID; a plan without an entry is
    // written as a single task.
    PlanRules wanted;
    for (const PlanRecord &plan : plans) {
        const auto it = all.find(plan.ID);
        if (it != all.end())
            wanted.insert(*it);
    }
    return wanted;
}

ImportPlan PreviewImport(const IncomingItems &incoming, const QString &tag)
{
    const auto conn = OpenDataConnection();
    // The preview reads on its own connection without a transaction, so the store may change
    // before StoreImport runs.
    return PlanImport(incoming, StoredFor(*conn, incoming), tag);
}

CalendarChangedError::CalendarChangedError()
    : AppError(QStringLiteral("The calendar changed while the summary was open; nothing was imported"))
{
}

ImportResult StoreImport(const IncomingItems &incoming, const QString &tag, const ImportPlan &previewed)
{
    const auto conn = OpenDataConnection();
    // The second planning, the MaxID read and all writes share this transaction.
    conn->beginWriteTransaction();
    try {
        const ImportPlan now = PlanImport(incoming, StoredFor(*conn, incoming), tag);
        // The plan is made again under the transaction and must decide the same as the preview the
        // user saw. Any difference throws, the catch rolls back, and nothing is stored.
        if (!SameDecisions(now, previewed))
            throw CalendarChangedError();
        int id = 0;
        if (!now.inserts.empty()) {
            DataSet max(*conn);
            max.setCommandText(MaxIdStatement());
            max.open();
            // New IDs continue from the highest stored one. For example, a MaxID of 41 with two
            // inserts gives 42 and 43, and the copies in `inserted` carry those IDs for their
            // rules.
            id = max.fieldAsInteger(QStringLiteral("MaxID"));
        }
        std::vector<PlanRecord> inserted;
        for (const PlanRecord &plan : now.inserts) {
            Insert(*conn, ++id, plan);
            inserted.push_back(plan);
            inserted.back().ID = id;
        }
        for (const PlanRecord &plan : now.updates)
            Update(*conn, plan);
        // Inserts and updates become visible together at this commit, before any rule is written.
        conn->commit();
        // The rules go beside the plans once these are stored (the rule table may
        // have to be made first, which a writing transaction on the plans would block).
        for (size_t i = 0; i < inserted.size() && i < now.insertRepeats.size(); ++i)
            StoreIncomingRepeat(inserted[i], now.insertRepeats[i]);
        // Updated plans already carry their stored IDs, so their rules are stored against those
        // IDs directly.
        for (size_t i = 0; i < now.updates.size() && i < now.updateRepeats.size(); ++i)
            StoreIncomingRepeat(now.updates[i], now.updateRepeats[i]);
        // The counts come from the transaction's own plan, not the preview; they are equal because
        // the decisions matched.
        return {now.newCount(), now.updatedCount()};
    } catch (...) {
        // A failure, including CalendarChangedError, rolls the transaction back and is rethrown to
        // the caller.
        conn->rollback();
        throw;
    }
}

} // namespace vostrel
