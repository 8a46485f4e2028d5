// Plans of the shown month under their day nodes, loaded from a real embedded
// database file, and single entries kept in step with the editor's changes.
#include "tests/app/monthfixture.h"

#include "app/monthwatch.h"
#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/dataaccess.h"
#include "storage/dbclock.h"
#include "storage/planchanges.h"
#include "storage/planfetch.h"

#include <QDir>
#include <QSemaphore>
#include <QTest>

using namespace vostrel;
using namespace vostrel::test;

namespace {

constexpr int kEn = 20000;
constexpr int kToDo = 0, kDoing = 1, kDone = 2;

// March 2024 begins on a Friday (weekday 6), so day d lies in cell 5 + d.
int marchCell(int day) { return 5 + day; }

class MonthPlansTest : public MonthFixture {
protected:
    // An English window at 600 pixels on March 2024 with an empty database.
    TFVostrel &startEnglish()
    {
        writeIni(kEn);
        TFVostrel &w = start();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        w.resize(600, 400);
        return w;
    }
    PlanRecord store(PlanRecord r)
    {
        r.TheCell = m_window->FirstWeekdayOfMonth(r.BeginDate) + r.TheDay - 1;
        InsertPlan(r);
        EXPECT_GT(r.ID, 0);
        return r;
    }
    // Runs a statement on the test's own connection to the database file.
    void exec(const QString &sql)
    {
        const auto conn = OpenDataConnection();
        DataSet ds(*conn);
        ds.setCommandText(sql);
        ds.execSql();
    }
    QList<int> statuses(int cell) const
    {
        QList<int> s;
        QTreeWidgetItem *day = dayNode(cell);
        for (int i = 0; day && i < day->childCount(); ++i)
            s << NodeRecord(day->child(i)).Status;
        return s;
    }
    QList<int> images(int cell) const
    {
        QList<int> s;
        QTreeWidgetItem *day = dayNode(cell);
        for (int i = 0; day && i < day->childCount(); ++i)
            s << NodeImageIndex(day->child(i));
        return s;
    }
};

} // namespace

TEST_F(MonthPlansTest, MixedStatusesLoadAsToDoThenInProgressThenDone)
{
    TFVostrel &w = startEnglish();
    const int statusesStored[] = {kDone, kToDo, kDoing, kToDo, kDone, kDoing, kToDo};
    QStringList titles[3];
    int n = 0;
    for (int status : statusesStored) {
        const QString title = QStringLiteral("p%1").arg(++n);
        store(plan(2024, 3, 12, title, status));
        titles[status] << title;
    }
    store(plan(2024, 3, 13, QStringLiteral("next day"), kToDo));
    store(plan(2024, 4, 12, QStringLiteral("next month"), kToDo));

    w.RebuildMonth(EncodeDate(2024, 3, 1));
    EXPECT_EQ(statuses(marchCell(12)), (QList<int>{0, 0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(images(marchCell(12)), (QList<int>{10, 10, 10, 11, 11, 12, 12}));
    // The statement orders by status only: within a status any order of the rows.
    const QStringList shown = entries(marchCell(12));
    int at = 0;
    for (int status : {kToDo, kDoing, kDone}) {
        QStringList group;
        for (const QString &e : shown.mid(at, titles[status].size()))
            group << e.section(u'(', 0, 0);
        at += titles[status].size();
        group.sort();
        EXPECT_EQ(group, titles[status]) << status;
    }
    EXPECT_EQ(entries(marchCell(13)), QStringList{QStringLiteral("next day(09:00:00)normal")});
    EXPECT_TRUE(dayNode(marchCell(12))->isExpanded());
    for (int cell : {marchCell(1), marchCell(31)})
        EXPECT_EQ(dayNode(cell)->childCount(), 0);
}

TEST_F(MonthPlansTest, PlacingPutsOpenEntriesFirstAndDoneLast)
{
    TFVostrel &w = startEnglish();
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    int id = 100;
    auto place = [&](const char *title, int status) {
        PlanRecord r = plan(2024, 3, 4, QString::fromLatin1(title), status);
        r.ID = ++id;
        r.TheCell = marchCell(4);
        w.PlaceEntry(r);
        return r;
    };
    place("t1", kToDo);
    place("d1", kDone);
    place("i1", kDoing);
    place("t2", kToDo);
    place("d2", kDone);
    place("i2", kDoing);
    // Later to-do and in-progress entries stand above earlier ones; later done ones below.
    // (Each new to-do or in-progress entry goes first, so they interleave by placing order.)
    QStringList names;
    for (const QString &e : entries(marchCell(4)))
        names << e.section(u'(', 0, 0);
    EXPECT_EQ(names, (QStringList{"i2", "t2", "i1", "t1", "d1", "d2"}));
}

TEST_F(MonthPlansTest, ChangedEntriesMoveOrStay)
{
    TFVostrel &w = startEnglish();
    const PlanRecord a = store(plan(2024, 3, 20, QStringLiteral("a"), kToDo));
    const PlanRecord b = store(plan(2024, 3, 20, QStringLiteral("b"), kToDo));
    const PlanRecord c = store(plan(2024, 3, 20, QStringLiteral("c"), kDone));
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    const int cell = marchCell(20);
    const QStringList before = entries(cell);
    ASSERT_EQ(before.size(), 3);

    // To do -> in progress: same place, new text and mark.
    PlanRecord changed = before[0].startsWith(u'a') ? a : b;
    const int place = 0;
    changed.Status = kDoing;
    changed.Title = QStringLiteral("renamed");
    changed.priority = 3;
    changed.EntryMark = -2;
    w.PlaceEntry(changed);
    EXPECT_EQ(entries(cell)[place], QStringLiteral("renamed(09:00:00)high "));
    EXPECT_EQ(images(cell), (QList<int>{11, 10, 12}));
    EXPECT_EQ(NodeRecord(dayNode(cell)->child(place)).Status, kDoing);

    // -> done: moves to the bottom, below the done entry already there.
    changed.Status = kDone;
    w.PlaceEntry(changed);
    EXPECT_EQ(entries(cell).size(), 3);
    EXPECT_EQ(entries(cell).last(), QStringLiteral("renamed(09:00:00)high "));
    EXPECT_EQ(entries(cell)[1], QStringLiteral("c(09:00:00)normal"));
    EXPECT_EQ(images(cell), (QList<int>{10, 12, 12}));

    // A change to a plan the cell does not show yet adds its entry.
    PlanRecord other = plan(2024, 3, 20, QStringLiteral("new"), kDoing);
    other.ID = 999;
    other.TheCell = cell;
    other.EntryMark = -2;
    w.PlaceEntry(other);
    EXPECT_EQ(entries(cell).first(), QStringLiteral("new(09:00:00)normal"));

    w.RemoveEntry(w.cellTree(cell), c);
    EXPECT_EQ(entries(cell).size(), 3);
    EXPECT_FALSE(entries(cell).contains(QStringLiteral("c(09:00:00)normal")));
    EXPECT_EQ(w.ReplaceEntry(w.cellTree(cell), c), nullptr);
}

TEST_F(MonthPlansTest, EntryTextPriorityWordsAndTitleLimit)
{
    struct Case {
        int textBase, priority;
        const char *text;
    };
    // English texts 61..63 are "normal", "medium", "high " (with its blank).
    const Case cases[] = {
        {kEn, 0, "Meeting(14:30:00)"},          {kEn, 1, "Meeting(14:30:00)normal"},
        {kEn, 2, "Meeting(14:30:00)medium"},     {kEn, 3, "Meeting(14:30:00)high "},
        {kEn, -1, "Meeting(14:30:00)normal"},    {kEn, 7, "Meeting(14:30:00)normal"},
        {10000, 3, "Meeting(14:30:00)紧急"},
    };
    for (const Case &c : cases) {
        const PlanRecord r = plan(2024, 3, 5, QStringLiteral("Meeting"), kToDo, c.priority, 14, 30);
        EXPECT_EQ(EntryText(r, c.textBase), QString::fromUtf8(c.text)) << c.priority;
    }

    TFVostrel &w = startEnglish();
    const QString exact(255, u'x');
    const QString longer = QString(254, u'y') + QStringLiteral("é") + QStringLiteral("zz");
    store(plan(2024, 3, 6, exact, kToDo, 0));
    // Stored behind the program's back: a title longer than an entry holds.
    exec(QStringLiteral("UPDATE TPlan SET Title='%1' WHERE TheDay=6").arg(exact + QStringLiteral("more")));
    store(plan(2024, 3, 7, longer, kToDo, 0));
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    EXPECT_EQ(entries(marchCell(6)), QStringList{exact + QStringLiteral("(09:00:00)")});
    // 254 bytes, then a two-byte character that does not fit: cut before it.
    EXPECT_EQ(entries(marchCell(7)), QStringList{QString(254, u'y') + QStringLiteral("(09:00:00)")});
}

TEST_F(MonthPlansTest, RowsWithoutTheirCellAreSkipped)
{
    TFVostrel &w = startEnglish();
    store(plan(2024, 3, 9, QStringLiteral("fine"), kToDo));
    // Cells 0 and 99 do not exist; cells 1 and 37 hold no day in March 2024.
    int id = 50;
    for (int cell : {0, 99, 1, 37, -3}) {
        exec(QStringLiteral("INSERT INTO TPlan (ID, Title, BeginDate, TheYear, TheMonth, TheDay, TheCell, "
                            "Status, priority) VALUES (%1, 'stray', 45360.375, 2024, 3, 9, %2, 0, 1)")
                 .arg(++id)
                 .arg(cell));
    }
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
    EXPECT_EQ(entries(marchCell(9)), QStringList{QStringLiteral("fine(09:00:00)normal")});
    EXPECT_EQ(w.cellTree(1)->topLevelItemCount(), 0);
    EXPECT_EQ(w.cellTree(37)->topLevelItemCount(), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MonthPlansTest, UnreachableDatabaseShowsPlansOnceItIsBack)
{
    // The database folder does not exist at start: the engine cannot open the file.
    writeIni(kEn, QStringLiteral("later/plans.db"));
    TFVostrel &w = start();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains(QStringLiteral("plans.db"))) << m_errors.front().toStdString();
    EXPECT_EQ(caption(marchCell(7)), QStringLiteral("7 Today "));

    // Rebuilding while it is still away: day nodes only, no message, window shown.
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    EXPECT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dayNode(marchCell(7))->childCount(), 0);

    // Its folder appears without the file: still nothing, and nothing is made.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("later")));
    w.ShiftMonth(0);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("later/plans.db"))));
    // It comes back with a plan; the next month change shows it, no restart.
    ASSERT_TRUE(CreateDatabaseFile(m_dir.filePath(QStringLiteral("later/plans.db"))));
    store(plan(2024, 3, 7, QStringLiteral("back"), kToDo));
    w.ShiftMonth(0);
    EXPECT_EQ(entries(marchCell(7)), QStringList{QStringLiteral("back(09:00:00)normal")});
    EXPECT_EQ(m_errors.size(), 1);
}

TEST_F(MonthPlansTest, DatabaseErrorReachesTheCallerWithTheWindowShown)
{
    TFVostrel &w = startEnglish();
    // Renamed, not dropped: a file left with no table at all would get a new one.
    exec(QStringLiteral("ALTER TABLE TPlan RENAME TO TPlanGone"));
    EXPECT_THROW(w.RebuildMonth(EncodeDate(2024, 3, 1)), AppError);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(caption(marchCell(7)), QStringLiteral("MAR 7 Today "));
    EXPECT_EQ(dayNode(marchCell(7))->childCount(), 0);
}

namespace {

// Holds the rows of the month statement until the test lets them go: the plan
// table becomes a view that asks the database clock for every row, and the clock
// waits at a gate. The statement runs on the fetcher's thread, so only that thread
// waits.
class ClockGate {
public:
    ClockGate()
    {
        SetDatabaseClock([this] {
            m_gate.acquire();
            m_gate.release();
            return EncodeDate(2024, 3, 7);
        });
    }
    ~ClockGate()
    {
        open();
        SetDatabaseClock(nullptr);
    }
    void open()
    {
        if (!m_open)
            m_gate.release();
        m_open = true;
    }

private:
    QSemaphore m_gate;
    bool m_open = false;
};

} // namespace

TEST_F(MonthPlansTest, SlowAnswerLeavesTheWindowAnsweringAndItsPlansComeLater)
{
    TFVostrel &w = startEnglish();
    store(plan(2024, 3, 12, QStringLiteral("early"), kToDo));
    const PlanRecord saved = store(plan(2024, 3, 12, QStringLiteral("saved meanwhile"), kToDo));
    store(plan(2024, 4, 2, QStringLiteral("april"), kToDo));
    exec(QStringLiteral("ALTER TABLE TPlan RENAME TO TPlanRows"));
    exec(QStringLiteral("CREATE VIEW TPlan AS SELECT *, Now() AS Asked FROM TPlanRows"));

    {
        ClockGate gate;
        // The rebuild comes back while the statement still waits: the month is shown,
        // its plans are not there yet, and nothing is reported.
        w.RebuildMonth(EncodeDate(2024, 3, 1));
        EXPECT_TRUE(w.planFetcher().busy());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(caption(marchCell(7)), QStringLiteral("MAR 7 Today "));
        EXPECT_EQ(dayNode(marchCell(12))->childCount(), 0);
        // The window goes on answering: the editor stores a plan and places it.
        PlanRecord placed = saved;
        placed.TheCell = marchCell(12);
        w.PlaceEntry(placed);
        EXPECT_EQ(entries(marchCell(12)), QStringList{QStringLiteral("saved meanwhile(09:00:00)normal")});
        gate.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.planFetcher().busy(); }, 20000));
    }
    // The rows came: placed once each, the one placed meanwhile not again.
    QStringList shown = entries(marchCell(12));
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("early(09:00:00)normal"),
                                  QStringLiteral("saved meanwhile(09:00:00)normal")}));
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();

    // A month left before its rows came never gets them: April shows April's only.
    {
        ClockGate gate;
        w.RebuildMonth(EncodeDate(2024, 3, 1));
        w.ShiftMonth(1);
        gate.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.planFetcher().busy(); }, 20000));
    }
    // April 2024 begins on a Monday (weekday 2): day 2 is in cell 3.
    EXPECT_EQ(entries(3), QStringList{QStringLiteral("april(09:00:00)normal")});
    int entriesInApril = 0;
    for (int cell = 1; cell <= 37; ++cell) {
        if (QTreeWidgetItem *day = dayNode(cell))
            entriesInApril += day->childCount();
    }
    EXPECT_EQ(entriesInApril, 1);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
}

// Another program on the same database: the same statements with PlanChanges kept
// silent, so this program hears nothing of them.
TEST_F(MonthPlansTest, AnotherClientsChangesShowAtTheNextTickAndOwnChangesRebuildNothing)
{
    TFVostrel &w = startEnglish();
    PlanRecord mine = store(plan(2024, 3, 12, QStringLiteral("mine"), kToDo));
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    MonthWatch &watch = w.monthWatch();
    auto tick = [&] {
        watch.check();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watch.busy(); }, 20000));
        QCoreApplication::processEvents();
    };
    // A line that only a rebuild takes away.
    auto mark = [&] {
        PlanRecord unstored = plan(2024, 3, 5, QStringLiteral("marker"), kToDo);
        unstored.ID = 9999;
        unstored.TheCell = marchCell(5);
        w.PlaceEntry(unstored);
    };
    auto rebuilt = [&] { return entries(marchCell(5)).isEmpty(); };

    mark();
    tick();
    EXPECT_FALSE(rebuilt()) << "nothing changed, yet the month was built again";

    // Changes made in this program are placed by it; the tick leaves them.
    mine.Title = QStringLiteral("mine, edited");
    ASSERT_TRUE(UpdatePlan(mine));
    store(plan(2024, 3, 13, QStringLiteral("mine too"), kToDo));
    tick();
    EXPECT_FALSE(rebuilt()) << "an own change rebuilt the month";

    // Another program adds, edits and deletes: each shows at the next tick.
    {
        const QSignalBlocker otherProgram(PlanChanges::instance());
        store(plan(2024, 3, 20, QStringLiteral("theirs"), kToDo));
    }
    tick();
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(entries(marchCell(20)), QStringList{QStringLiteral("theirs(09:00:00)normal")});

    mark();
    {
        const QSignalBlocker otherProgram(PlanChanges::instance());
        mine.Status = kDone;
        ASSERT_TRUE(UpdatePlan(mine));
    }
    tick();
    EXPECT_TRUE(rebuilt()) << "another program's edit was not seen";

    mark();
    {
        const QSignalBlocker otherProgram(PlanChanges::instance());
        exec(QStringLiteral("DELETE FROM TPlan WHERE ID=%1").arg(mine.ID));
    }
    tick();
    EXPECT_TRUE(rebuilt()) << "another program's delete was not seen";
    EXPECT_TRUE(entries(marchCell(12)).isEmpty());

    // A change in another month is no reason to build this one again.
    mark();
    {
        const QSignalBlocker otherProgram(PlanChanges::instance());
        store(plan(2024, 4, 2, QStringLiteral("april"), kToDo));
    }
    tick();
    EXPECT_FALSE(rebuilt());
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
}
