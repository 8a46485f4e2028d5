// The month watch alone, without a window, on a real embedded database file: it
// builds the month again once for each change another program makes to what the
// month shows (repeating plans included), never for this program's own changes,
// never for an answer read before one of them, and never under a dialog or menu.
#include "app/monthwatch.h"

#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/planchanges.h"
#include "storage/planfetch.h"
#include "storage/planoccurrences.h"
#include "storage/planrepeats.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSemaphore>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

using namespace vostrel;

namespace {

const DayNumber kMarch = EncodeDate(2024, 3, 1);

int day(int y, int m, int d) { return static_cast<int>(EncodeDate(y, m, d)); }

// Holds the statements that ask the clock until it is opened.
struct Gate {
    std::atomic<bool> closed{false};
    std::atomic<bool> reached{false}; // a statement waits at it
    QSemaphore open;
};

class MonthWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("plans.db"));
        Conn().close();
        ASSERT_TRUE(CreateDatabaseFile(file));
        Conn().setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        Conn().setProvider(QStringLiteral("MSDASQL.1"));
        OpenMainConnection();
        Gate *gate = &m_gate;
        m_watch = std::make_unique<MonthWatch>(
            [this](DayNumber date) {
                // As the window does: the month is read and shown again.
                ++m_rebuilds;
                m_watch->monthLoaded(date, ReadMonth(date));
            },
            [gate] {
                if (gate->closed) {
                    gate->reached = true;
                    gate->open.acquire();
                    gate->open.release();
                }
                return Now();
            });
        m_watch->setInterval(3600000); // the tests tick themselves
    }
    void TearDown() override
    {
        m_watch.reset();
        Conn().close();
    }

    void load(DayNumber date = kMarch) { m_watch->monthLoaded(date, ReadMonth(date)); }
    // One comparison, waited for; the number of rebuilds it caused.
    int tick()
    {
        const int before = m_rebuilds;
        m_watch->check();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_watch->busy(); }, 20000));
        QCoreApplication::processEvents();
        return m_rebuilds - before;
    }
    static void exec(const QString &sql)
    {
        const auto conn = OpenDataConnection();
        DataSet ds(*conn);
        ds.setCommandText(sql);
        ds.execSql();
    }
    static PlanRecord plan(int y, int m, int d, int h, const QString &title)
    {
        PlanRecord p;
        p.BeginDate = EncodeDateTime({y, m, d}, {h, 0, 0});
        p.Title = title;
        p.TheYear = y;
        p.TheMonth = m;
        p.TheDay = d;
        p.TheCell = CellOfDay(p.BeginDate);
        p.priority = 1;
        return p;
    }
    static PlanRecord store(PlanRecord p)
    {
        EXPECT_TRUE(InsertPlan(p));
        return p;
    }

    QTemporaryDir m_dir;
    Gate m_gate;
    std::unique_ptr<MonthWatch> m_watch;
    int m_rebuilds = 0;
};

// Another program on the same database: the same statements, with PlanChanges kept
// silent so that this program hears nothing of them.
void asAnotherProgram(const std::function<void()> &change)
{
    const QSignalBlocker otherProgram(PlanChanges::instance());
    change();
}

} // namespace

TEST_F(MonthWatchTest, EachChangeAnotherProgramMakesToTheMonthRebuildsItOnce)
{
    const RepeatRule daily{RepeatKind::Daily, 1, 0, 0, 0};
    PlanRecord feb;
    const PlanRecord single = store(plan(2024, 3, 12, 9, QStringLiteral("single")));
    load();
    struct Step {
        const char *what;
        std::function<void()> change;
        int rebuilds;
    };
    const Step steps[] = {
        {"nothing changed", [] {}, 0},
        {"a daily plan begun last month",
         [&] {
             feb = store(plan(2024, 2, 10, 8, QStringLiteral("daily")));
             StoreRepeatRule(feb, daily);
         },
         1},
        {"an occurrence deleted", [&] { StoreOccurrenceChange(feb, daily, {day(2024, 3, 15), true, 0, 0}); }, 1},
        {"an occurrence moved",
         [&] { StoreOccurrenceChange(feb, daily, {day(2024, 3, 16), false, EncodeDateTime({2024, 3, 21}, {7, 0, 0}), 0}); },
         1},
        {"an occurrence done", [&] { StoreOccurrenceChange(feb, daily, {day(2024, 3, 17), false, 0, 2}); }, 1},
        {"the rule of a plan of the month",
         [&] { StoreRepeatRule(single, {RepeatKind::Weekly, 1, 0, 0, 0}); }, 1},
        {"an occurrence in April", [&] { StoreOccurrenceChange(feb, daily, {day(2024, 4, 3), true, 0, 0}); }, 0},
        {"a plan in April", [&] { store(plan(2024, 4, 3, 9, QStringLiteral("april"))); }, 0},
        {"the repeating plan deleted",
         [&] {
             DeletePlan(feb);
             DeleteRepeatRows(feb.ID);
         },
         1},
    };
    for (const Step &step : steps) {
        asAnotherProgram(step.change);
        EXPECT_EQ(tick(), step.rebuilds) << step.what;
        // The month as built again is what the database holds: nothing more to do.
        EXPECT_EQ(tick(), 0) << "after: " << step.what;
    }
}

TEST_F(MonthWatchTest, OwnChangesRebuildNothingAndAnotherProgramsChangeIsStillSeen)
{
    const RepeatRule daily{RepeatKind::Daily, 1, 0, 0, 0};
    PlanRecord feb = store(plan(2024, 2, 10, 8, QStringLiteral("daily")));
    ASSERT_TRUE(StoreRepeatRule(feb, daily));
    PlanRecord single = store(plan(2024, 3, 12, 9, QStringLiteral("single")));
    load();

    const std::pair<const char *, std::function<void()>> own[] = {
        {"text of a plan begun last month",
         [&] {
             feb.Title = QStringLiteral("daily, renamed");
             feb.priority = 3;
             ASSERT_TRUE(UpdatePlan(feb));
         }},
        {"a plan added", [&] { store(plan(2024, 3, 20, 9, QStringLiteral("added"))); }},
        {"a status", [&] {
             single.Status = 2;
             ASSERT_TRUE(UpdatePlan(single));
         }},
        {"an occurrence deleted", [&] { ASSERT_TRUE(StoreOccurrenceChange(feb, daily, {day(2024, 3, 5), true, 0, 0})); }},
        {"an occurrence moved",
         [&] {
             ASSERT_TRUE(StoreOccurrenceChange(feb, daily,
                                               {day(2024, 3, 6), false, EncodeDateTime({2024, 3, 9}, {6, 0, 0}), 0}));
         }},
        {"a rule", [&] { ASSERT_TRUE(StoreRepeatRule(single, {RepeatKind::Daily, 1, 0, 0, 3})); }},
        {"a repeating plan deleted",
         [&] {
             ASSERT_TRUE(DeletePlan(single));
             ASSERT_TRUE(DeleteRepeatRows(single.ID));
         }},
    };
    for (const auto &[what, change] : own) {
        change();
        EXPECT_EQ(tick(), 0) << what;
    }
    asAnotherProgram([&] { StoreOccurrenceChange(feb, daily, {day(2024, 3, 25), true, 0, 0}); });
    EXPECT_EQ(tick(), 1) << "another program's change after the own ones";
}

TEST_F(MonthWatchTest, AnAnswerReadBeforeAnOwnChangeIsNotCompared)
{
    PlanRecord single = store(plan(2024, 3, 12, 9, QStringLiteral("single")));
    // The month's statement asks the clock, which holds it until the gate opens.
    exec(QStringLiteral("ALTER TABLE TPlan RENAME TO TPlanRows"));
    exec(QStringLiteral("CREATE VIEW TPlan AS SELECT *, Now() AS Asked FROM TPlanRows"));
    exec(QStringLiteral("CREATE TRIGGER TPlanUpdate INSTEAD OF UPDATE ON TPlan BEGIN UPDATE TPlanRows SET "
                        "Title=NEW.Title, Status=NEW.Status, priority=NEW.priority WHERE ID=OLD.ID; END"));
    load();

    m_gate.closed = true;
    m_watch->check();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_gate.reached.load(); }, 20000));
    // This program changes the plan while the comparison's rows are being read.
    single.Title = QStringLiteral("single, renamed");
    ASSERT_TRUE(UpdatePlan(single));
    m_gate.open.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_watch->busy(); }, 20000));
    QCoreApplication::processEvents();
    m_gate.closed = false;
    EXPECT_EQ(m_rebuilds, 0) << "an answer older than the own change was compared";
    EXPECT_EQ(tick(), 0);
}

TEST_F(MonthWatchTest, NoRebuildUnderADialogOrAMenuAndNoneWhileAMonthIsAsked)
{
    load();
    asAnotherProgram([] { store(plan(2024, 3, 2, 9, QStringLiteral("theirs"))); });
    {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
        EXPECT_EQ(tick(), 0) << "rebuilt under a dialog";
    }
    {
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        menu.popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        EXPECT_EQ(tick(), 0) << "rebuilt under a menu";
        menu.close();
    }
    EXPECT_EQ(tick(), 1) << "not rebuilt once the dialog and the menu were closed";

    // The window asked for another month: its rows are not there to compare with yet.
    m_watch->monthRequested();
    asAnotherProgram([] { store(plan(2024, 3, 3, 9, QStringLiteral("theirs too"))); });
    EXPECT_EQ(tick(), 0);
    load();
    EXPECT_EQ(tick(), 0) << "the load had the change";
}
