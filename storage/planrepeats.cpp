#include "storage/planrepeats.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/planchanges.h"

#include <QLoggingCategory>
#include <QSqlDatabase>

#include <atomic>
#include <chrono>
#include <cmath>

Q_LOGGING_CATEGORY(lcRepeats, "vostrel.storage.repeats", QtWarningMsg)

namespace vostrel {

namespace {

constexpr int kRuleRow = -1;

// Integers only, so that one text serves every engine; days are whole day numbers
// and a moved occurrence's time of day is its minute.
// clang-format off
const char kCreateTable[] =
    "CREATE TABLE TPlanRepeat ("
    "PlanID integer NOT NULL, OccDay integer NOT NULL, "
    "RuleKind integer, EveryN integer, Weekdays integer, UntilDay integer, MaxCount integer, "
    "FirstDay integer NOT NULL, LastDay integer NOT NULL, "
    "Deleted integer, NewDay integer, NewMinute integer, OccStatus integer, "
    "PRIMARY KEY (PlanID, OccDay))";
const char kCreateIndex[] = "CREATE INDEX TPlanRepeatSpan ON TPlanRepeat (LastDay, FirstDay)";
// clang-format on

// A server without the table answers every month load and reminder tick with an
// error; once seen missing, the table's statements run again only after a while,
// so that a table made by the administrator is found without a restart. Meanwhile
// the catalogue is asked instead (knownMissing).
std::atomic<long long> g_missingSince{0};
constexpr long long kRecheckSeconds = 300;

long long nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether the table was found missing a short while ago and the catalogue still does
// not list it. The catalogue answers without an error on every engine, and another
// client that makes the table (with its first repeating plan) is seen at once.
bool knownMissing(DataConnection &conn)
{
    const long long since = g_missingSince.load();
    if (since == 0 || nowSeconds() - since >= kRecheckSeconds)
        return false;
    const QStringList tables = conn.database().tables(QSql::Tables);
    for (const QString &name : tables) {
        if (name.section(u'.', -1).compare(QLatin1String("TPlanRepeat"), Qt::CaseInsensitive) == 0) {
            g_missingSince = 0;
            return false;
        }
    }
    return true;
}

void announce(int planId)
{
    emit PlanChanges::instance().repeatsStored(planId);
}

bool tableExists(DataConnection &conn)
{
    try {
        DataSet probe(conn);
        probe.setCommandText(QStringLiteral("SELECT PlanID FROM TPlanRepeat WHERE 1=0"));
        probe.open();
        return true;
    } catch (const AppError &e) {
        qCDebug(lcRepeats) << "no table TPlanRepeat:" << e.message();
        return false;
    }
}

int wholeDay(DayNumber value)
{
    return static_cast<int>(std::floor(value));
}

void exec(DataConnection &conn, const QString &sql)
{
    DataSet ds(conn);
    ds.setCommandText(sql);
    ds.execSql();
}

QString num(int value)
{
    return QString::number(value);
}

QString insertRow(int planId, int occDay, const RepeatRule &rule, int firstDay, int lastDay,
                  const OccurrenceChange &change)
{
    const int newDay = change.MovedBegin > 0 ? wholeDay(change.MovedBegin) : -1;
    const int newMinute = change.MovedBegin > 0
        ? static_cast<int>(std::lround((change.MovedBegin - std::floor(change.MovedBegin)) * 1440))
        : -1;
    return QStringLiteral("INSERT INTO TPlanRepeat (PlanID,OccDay,RuleKind,EveryN,Weekdays,UntilDay,"
                          "MaxCount,FirstDay,LastDay,Deleted,NewDay,NewMinute,OccStatus) VALUES (")
        + num(planId) + u',' + num(occDay) + u',' + num(int(rule.Kind)) + u',' + num(rule.Interval) + u','
        + num(int(rule.WeekdayMask)) + u',' + num(rule.Until > 0 ? wholeDay(rule.Until) : 0) + u','
        + num(rule.Count) + u',' + num(firstDay) + u',' + num(lastDay) + u',' + num(change.Deleted ? 1 : 0)
        + u',' + num(newDay) + u',' + num(std::min(newMinute, 1439)) + u',' + num(change.Status) + u')';
}

// Runs `work` in one writing transaction on a fresh connection, after making sure
// the table exists. False when there is no connection or no table.
bool writeRows(const std::function<void(DataConnection &)> &work)
{
    if (EnsureRepeatTable() != RepeatTableState::Ready)
        return false;
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    conn->beginWriteTransaction();
    try {
        work(*conn);
        conn->commit();
    } catch (...) {
        conn->rollback();
        throw;
    }
    return true;
}

} // namespace

bool operator==(const OccurrenceChange &a, const OccurrenceChange &b)
{
    return a.OccurrenceDay == b.OccurrenceDay && a.Deleted == b.Deleted
        && std::fabs(a.MovedBegin - b.MovedBegin) < 1e-6 && a.Status == b.Status;
}

QStringList RepeatTableStatements()
{
    return {QString::fromLatin1(kCreateTable), QString::fromLatin1(kCreateIndex)};
}

RepeatTableState EnsureRepeatTable(QString *detail)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return RepeatTableState::Unreachable;
    if (tableExists(*conn)) {
        g_missingSince = 0;
        return RepeatTableState::Ready;
    }
    // Table and index together or not at all; a user without the right to create
    // tables gets neither and the engine's reason.
    try {
        conn->beginWriteTransaction();
        try {
            for (const QString &statement : RepeatTableStatements())
                exec(*conn, statement);
            conn->commit();
        } catch (...) {
            conn->rollback();
            throw;
        }
    } catch (const AppError &e) {
        qCDebug(lcRepeats) << "cannot make TPlanRepeat:" << e.message();
        if (detail)
            *detail = e.message();
        g_missingSince = nowSeconds();
        return RepeatTableState::NeedsAdministrator;
    }
    g_missingSince = 0;
    return RepeatTableState::Ready;
}

bool StoreRepeatRule(const PlanRecord &plan, const RepeatRule &rule)
{
    if (plan.ID <= 0)
        return false;
    if (rule.Kind == RepeatKind::None)
        return DeleteRepeatRows(plan.ID);
    const bool stored = writeRows([&](DataConnection &conn) {
        exec(conn, QStringLiteral("DELETE FROM TPlanRepeat WHERE PlanID=") + num(plan.ID)
                 + QStringLiteral(" AND OccDay=") + num(kRuleRow));
        exec(conn, insertRow(plan.ID, kRuleRow, rule, wholeDay(plan.BeginDate),
                             LastOccurrenceDay(rule, plan.BeginDate), OccurrenceChange{}));
    });
    if (stored)
        announce(plan.ID);
    return stored;
}

bool StoreOccurrenceChange(const PlanRecord &plan, const RepeatRule &rule, const OccurrenceChange &change)
{
    if (plan.ID <= 0)
        return false;
    int first = change.OccurrenceDay, last = change.OccurrenceDay;
    if (change.MovedBegin > 0) {
        first = std::min(first, wholeDay(change.MovedBegin));
        last = std::max(last, wholeDay(change.MovedBegin));
    }
    const bool stored = writeRows([&](DataConnection &conn) {
        exec(conn, QStringLiteral("DELETE FROM TPlanRepeat WHERE PlanID=") + num(plan.ID)
                 + QStringLiteral(" AND OccDay=") + num(change.OccurrenceDay));
        exec(conn, insertRow(plan.ID, change.OccurrenceDay, rule, first, last, change));
    });
    if (stored)
        announce(plan.ID);
    return stored;
}

bool DeleteRepeatRows(int planId)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    if (knownMissing(*conn) || !tableExists(*conn))
        return true; // nothing stored beside the plan
    exec(*conn, QStringLiteral("DELETE FROM TPlanRepeat WHERE PlanID=") + num(planId));
    announce(planId);
    return true;
}

QString RepeatingPlansStatement(int firstDay, int lastDay)
{
    // The rule rows and the change rows of the range come in one pass, each
    // repeating plan's rows together, its rule row first (OccDay -1).
    return QStringLiteral("SELECT r.PlanID, r.OccDay, r.RuleKind, r.EveryN, r.Weekdays, r.UntilDay, "
                          "r.MaxCount, r.Deleted, r.NewDay, r.NewMinute, r.OccStatus, p.* "
                          "FROM TPlanRepeat r INNER JOIN TPlan p ON p.ID=r.PlanID "
                          "WHERE r.LastDay>=")
        + num(firstDay) + QStringLiteral(" AND r.FirstDay<=") + num(lastDay)
        + QStringLiteral(" ORDER BY r.PlanID, r.OccDay");
}

namespace {

class RepeatRowReader {
public:
    explicit RepeatRowReader(const DataSet &ds) : m_ds(ds)
    {
        for (const char *name : {"PlanID", "OccDay", "RuleKind", "EveryN", "Weekdays", "UntilDay", "MaxCount",
                                 "Deleted", "NewDay", "NewMinute", "OccStatus", "Title", "BeginDate", "Status",
                                 "priority", "TheYear", "TheMonth", "TheDay", "TheCell"})
            m_fields.push_back(ds.fieldIndex(QString::fromLatin1(name)));
    }
    int integer(int i) const { return m_ds.asInteger(m_fields[static_cast<size_t>(i)]); }

    RepeatRule rule() const
    {
        RepeatRule r;
        const int kind = integer(2);
        r.Kind = kind >= kFirstRepeatKind && kind <= kLastRepeatKind ? RepeatKind(kind) : RepeatKind::None;
        r.Interval = std::max(1, integer(3));
        r.WeekdayMask = static_cast<unsigned>(integer(4)) & 0x7Fu;
        r.Until = integer(5);
        r.Count = std::max(0, integer(6));
        return r;
    }

    OccurrenceChange change() const
    {
        OccurrenceChange c;
        c.OccurrenceDay = integer(1);
        c.Deleted = integer(7) != 0;
        const int newDay = integer(8);
        if (newDay > 0)
            c.MovedBegin = newDay + std::clamp(integer(9), 0, 1439) / 1440.0;
        c.Status = integer(10);
        return c;
    }

    PlanRecord plan() const
    {
        PlanRecord p;
        p.ID = integer(0);
        p.Title = m_ds.asString(m_fields[11]);
        p.BeginDate = m_ds.asDateTime(m_fields[12]);
        p.Status = integer(13);
        p.priority = integer(14);
        p.TheYear = integer(15);
        p.TheMonth = integer(16);
        p.TheDay = integer(17);
        p.TheCell = integer(18);
        return p;
    }

private:
    const DataSet &m_ds;
    std::vector<int> m_fields;
};

// Hands on each plan's rows as one RepeatingPlan; rows of a plan whose rule row is
// missing (a change left behind) are dropped.
void visitRepeatRows(DataSet &ds, const RepeatingPlanVisitor &visit)
{
    ds.open();
    if (ds.eof())
        return;
    const RepeatRowReader reader(ds);
    RepeatingPlan current;
    bool haveRule = false;
    auto flush = [&] {
        if (haveRule)
            visit(current);
        current = RepeatingPlan{};
        haveRule = false;
    };
    int currentId = 0;
    for (; !ds.eof(); ds.next()) {
        const int id = reader.integer(0);
        if (id != currentId) {
            flush();
            currentId = id;
        }
        if (reader.integer(1) == kRuleRow) {
            current.Plan = reader.plan();
            current.Rule = reader.rule();
            haveRule = current.Rule.Kind != RepeatKind::None;
        } else if (haveRule) {
            current.Changes.push_back(reader.change());
        }
    }
    flush();
}

} // namespace

bool ForEachRepeatingPlan(DayNumber firstDay, DayNumber lastDay, const RepeatingPlanVisitor &visit)
{
    const auto conn = TryOpenDataConnection();
    if (!conn)
        return false;
    if (knownMissing(*conn))
        return true;
    DataSet ds(*conn);
    ds.setCommandText(RepeatingPlansStatement(wholeDay(firstDay), wholeDay(lastDay)));
    try {
        visitRepeatRows(ds, visit);
    } catch (const AppError &) {
        // A database that never had a repeating plan has no table: no occurrences.
        if (tableExists(*conn))
            throw;
        g_missingSince = nowSeconds();
        return true;
    }
    g_missingSince = 0;
    return true;
}

bool ReadRepeatRule(int planId, RepeatingPlan &out)
{
    const auto conn = TryOpenDataConnection();
    if (!conn || knownMissing(*conn) || !tableExists(*conn))
        return false;
    DataSet ds(*conn);
    ds.setCommandText(QStringLiteral("SELECT r.PlanID, r.OccDay, r.RuleKind, r.EveryN, r.Weekdays, r.UntilDay, "
                                     "r.MaxCount, r.Deleted, r.NewDay, r.NewMinute, r.OccStatus, p.* "
                                     "FROM TPlanRepeat r INNER JOIN TPlan p ON p.ID=r.PlanID WHERE r.PlanID=")
                      + num(planId) + QStringLiteral(" ORDER BY r.OccDay"));
    bool found = false;
    visitRepeatRows(ds, [&](const RepeatingPlan &plan) {
        out = plan;
        found = true;
    });
    return found;
}

} // namespace vostrel
