// Adding, changing and deleting plans through the main window, built for real
// (offscreen) on a plan table in a fresh SQLite file, with today fixed.
#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/monthview.h"
#include "app/monthgrid.h"
#include "app/planediting.h"
#include "app/tfvostrel.h"
#include "forms/messagebox.h"
#include "forms/services.h"
#include "forms/tfplan.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/planqueries.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// 15 March 2024, a Friday; 1 March 2024 is a Friday too (weekday 6), so day d of
// March sits in cell 5 + d.
const DayNumber kToday = EncodeDate(2024, 3, 15);
// Day 15 sits in cell 5 + 15 = 20, by the rule above.
constexpr int kTodayCell = 20;
constexpr int kTextBase = 20000; // English

// Turns Qt strings into std::string so that gtest messages and comparisons print readable text.
std::string S(const QString &s) { return s.toStdString(); }

class Editing : public ::testing::Test {
protected:
    // Each test gets its own temporary folder holding the settings, the config home, the ini file
    // and a fresh plan database, and a window built on them.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both variables point into the temporary folder, which goes away with the fixture, so no
        // test sees what another one stored.
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QFile ini(m_dir.filePath(QStringLiteral("dbset.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The language entry matches kTextBase, so captions and messages can be compared with
        // text(n); the file name is the database created just below.
        ini.write("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=20000\n[Access]\nFileName=plans.db\n");
        ini.close();
        ASSERT_TRUE(CreateDatabaseFile(m_dir.filePath(QStringLiteral("plans.db"))));
        m_services.programFolder = m_dir.path();
        // Every use of today inside the window gets 15 March 2024, so the month shown and
        // kTodayCell stay fixed.
        m_services.today = [] { return kToday; };
        // This format gives the "(HH:mm:ss)" suffix that the expected entry texts carry, such as
        // "Dentist(08:05:00)".
        SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
        // Error and message boxes are collected instead of shown; tests then assert on m_errors
        // and m_messages.
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
        m_services.messageBox = [this](const QString &text) { m_messages << text; };
        m_window = std::make_unique<TFVostrel>(m_services);
        m_window->show();
        QApplication::processEvents();
        // Setup stops here if building or showing the window reported any error, and the collected
        // texts are printed joined by '|'.
        ASSERT_TRUE(m_errors.isEmpty()) << S(m_errors.join(u'|'));
    }
    void TearDown() override
    {
        // Editors still open are deleted before the window, and the shared connection is closed
        // last.
        for (TFPlan *e : editors())
            delete e;
        m_window.reset();
        Conn().close();
    }

    TFVostrel &w() { return *m_window; }
    // The first top-level item of a cell is its day node, and plan entries are its children.
    QTreeWidgetItem *day(int cell) { return w().cellTree(cell)->topLevelItem(0); }
    QStringList entries(int cell)
    {
        QStringList texts;
        for (int i = 0; i < day(cell)->childCount(); ++i)
            texts << day(cell)->child(i)->text(0);
        return texts;
    }
    // A point on a node's text: rows are wider than the small cells.
    QPoint on(CellTree *tree, QTreeWidgetItem *node)
    {
        const QRect row = tree->visualItemRect(node);
        return QPoint(row.left() + 3, row.center().y());
    }
    void click(int cell, QTreeWidgetItem *node)
    {
        CellTree *tree = w().cellTree(cell);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, on(tree, node));
    }
    void doubleClick(int cell, QTreeWidgetItem *node)
    {
        CellTree *tree = w().cellTree(cell);
        const QPoint at = on(tree, node);
        // A plain click comes first, as with a real mouse, so the node is selected before the
        // double-click arrives.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    // The editors of stored plans that are open now, oldest first.
    static QList<TFPlan *> editors()
    {
        // Only visible editors without a parent widget count, sorted by window id.
        QList<TFPlan *> open;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *e = qobject_cast<TFPlan *>(top); e && e->isVisible() && !e->parentWidget())
                open << e;
        }
        std::sort(open.begin(), open.end(), [](TFPlan *a, TFPlan *b) { return a->winId() < b->winId(); });
        return open;
    }
    // Runs the add command; `work` plays the user inside the modal run.
    void add(const std::function<void(TFPlan &)> &work)
    {
        int runs = 0;
        w().editing().RunAddDialog = [&](TFPlan &e) {
            ++runs;
            e.show();
            EXPECT_EQ(w().editing().addDialog(), &e);
            work(e);
        };
        // N2 is the add command; it must call the hook exactly once and clear the add dialog
        // afterwards.
        w().N2->trigger();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(w().editing().addDialog(), nullptr);
    }
    std::vector<PlanRecord> rows()
    {
        std::vector<PlanRecord> result;
        // All plans of today's month, sorted by ID so that tests can index them in insertion
        // order.
        ForEachMonthPlan(kToday, [&](const PlanRecord &r) { result.push_back(r); });
        std::sort(result.begin(), result.end(), [](auto &a, auto &b) { return a.ID < b.ID; });
        return result;
    }
    // Inserts a plan straight into the table at 9:00 on day d of March 2024, with the cell derived
    // from the day; for example d = 8 gives cell 13.
    PlanRecord store(const QString &title, int d, int status = 0)
    {
        PlanRecord p;
        p.BeginDate = EncodeDateTime({2024, 3, d}, {9, 0, 0});
        p.Title = title;
        p.TheYear = 2024;
        p.TheMonth = 3;
        p.TheDay = d;
        p.TheCell = 5 + d;
        p.Status = status;
        InsertPlan(p);
        return p;
    }
    QString text(int n) const { return QString::fromStdString(Text(kTextBase, n)); }

    QTemporaryDir m_dir;
    Services m_services;
    std::unique_ptr<TFVostrel> m_window;
    QStringList m_errors;
    QStringList m_messages;
};

} // namespace

TEST_F(Editing, AddOnTheClickedDayThenOnAPlansDay)
{
    // Cell 10 is 5 + 5, the day node of 5 March.
    click(10, day(10)); // 5 March
    EXPECT_DOUBLE_EQ(w().grid().selectedDate(), EncodeDate(2024, 3, 5));
    EXPECT_FALSE(w().N6->isEnabled()); // a day node does not enable the open command
    add([](TFPlan &e) {
        EXPECT_EQ(e.BeginDate->date(), QDate(2024, 3, 5));
        EXPECT_FALSE(e.btDel->isVisible());
        e.dtpTime->setTime(QTime(8, 5, 0));
        e.Content->setPlainText(QStringLiteral("Dentist"));
        e.BitBtn1Click();
        EXPECT_FALSE(e.isVisible());
    });
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].Status, 0);
    // A new plan gets status 0 and priority -1 when neither field is touched.
    EXPECT_EQ(rows()[0].priority, -1);
    EXPECT_EQ(rows()[0].TheCell, 10);
    // The untouched priority shows as text 61.
    EXPECT_EQ(entries(10), QStringList{QStringLiteral("Dentist(08:05:00)") + text(61)});
    // A to-do plan gets the to-do image.
    EXPECT_EQ(NodeImageIndex(day(10)->child(0)), kImageToDo);

    // A plan entry clicked first: the new plan starts on that plan's day.
    click(10, day(10)->child(0));
    // Selecting an entry enables the open command N6 and shows the plan's title in Label2.
    EXPECT_TRUE(w().N6->isEnabled());
    EXPECT_EQ(S(w().Label2->text()), "Dentist");
    add([](TFPlan &e) {
        EXPECT_EQ(e.BeginDate->date(), QDate(2024, 3, 5));
        e.Content->setPlainText(QStringLiteral("Later"));
        e.BitBtn1Click();
    });
    // The newer to-do entry stands on top.
    ASSERT_EQ(entries(10).size(), 2);
    // The new plan is also to do, and it is listed above the older one.
    EXPECT_TRUE(entries(10)[0].startsWith(QStringLiteral("Later(")));
}

TEST_F(Editing, TrayPressStartsTheAddOnTodayWhateverMonthIsShown)
{
    click(10, day(10));
    // Shifting forward one month shows April; lDate joins the year and the month with DateSep.
    w().ShiftMonth(1); // April
    ASSERT_EQ(w().lDate->text(), QStringLiteral("2024") + w().DateSep + QStringLiteral("04"));
    // A left press on the tray icon selects today even while another month is shown, then starts
    // the add.
    w().trayIconPressed(Qt::LeftButton, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(w().grid().selectedDate(), kToday);
    EXPECT_FALSE(w().PmPop->isVisible()); // the left button opens no menu

    add([](TFPlan &e) {
        EXPECT_EQ(e.BeginDate->date(), QDate(2024, 3, 15));
        e.Content->setPlainText(QStringLiteral("From the tray"));
        e.BitBtn1Click();
    });
    // The plan's month comes up, with the plan in today's cell.
    EXPECT_EQ(w().lDate->text(), QStringLiteral("2024") + w().DateSep + QStringLiteral("03"));
    ASSERT_EQ(entries(kTodayCell).size(), 1);
    EXPECT_TRUE(entries(kTodayCell)[0].startsWith(QStringLiteral("From the tray(")));
    EXPECT_TRUE(w().isVisible());

    // A right press also moves the selection back to today, and it opens PmPop.
    w().grid().setSelectedDate(EncodeDate(2024, 3, 2));
    w().trayIconPressed(Qt::RightButton, QPoint(40, 40));
    EXPECT_DOUBLE_EQ(w().grid().selectedDate(), kToday);
    EXPECT_TRUE(w().PmPop->isVisible());
    w().PmPop->hide();
}

TEST_F(Editing, PlusLabelAddsOnToday)
{
    w().grid().setSelectedDate(EncodeDate(2024, 3, 2));
    int runs = 0;
    w().editing().RunAddDialog = [&](TFPlan &e) {
        ++runs;
        EXPECT_EQ(e.BeginDate->date(), QDate(2024, 3, 15));
    };
    QTest::mouseClick(w().lAdd, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST_F(Editing, EditInPlaceThenDoneMovesToTheBottom)
{
    // Three plans on 8 March, all to do, all shown in cell 13.
    store(QStringLiteral("first"), 8);
    const PlanRecord middle = store(QStringLiteral("middle"), 8);
    store(QStringLiteral("last"), 8);
    w().RebuildMonth(kToday);
    const int cell = 13;
    ASSERT_EQ(entries(cell).size(), 3);
    // Found by text rather than by position, because the order of entries is decided by the
    // window.
    const int at = entries(cell).indexOf(QStringLiteral("middle(09:00:00)") + text(61));
    ASSERT_GE(at, 0);

    doubleClick(cell, day(cell)->child(at));
    ASSERT_EQ(editors().size(), 1);
    TFPlan *e = editors()[0];
    EXPECT_EQ(e->Record.ID, middle.ID);
    // The date of a stored plan is locked in its editor.
    EXPECT_FALSE(e->BeginDate->isEnabled());
    e->Content->setPlainText(QStringLiteral("middle, changed"));
    QTest::keyClick(e->Status, Qt::Key_Down);   // to do -> in progress
    QTest::keyClick(e->priority, Qt::Key_Down); // none -> not urgent
    e->BitBtn1Click();
    EXPECT_TRUE(editors().isEmpty());
    // Same place, new text, mark and priority word (none for "not urgent").
    EXPECT_EQ(entries(cell).indexOf(QStringLiteral("middle, changed(09:00:00)")), at);
    EXPECT_EQ(NodeImageIndex(day(cell)->child(at)), kImageInProgress);

    // A second save moves the status from in progress to done.
    doubleClick(cell, day(cell)->child(at));
    ASSERT_EQ(editors().size(), 1);
    QTest::keyClick(editors()[0]->Status, Qt::Key_Down); // -> done
    editors()[0]->BitBtn1Click();
    ASSERT_EQ(entries(cell).size(), 3);
    // A done plan goes to the bottom of the day, and its entry loses the priority word.
    EXPECT_EQ(entries(cell).back(), QStringLiteral("middle, changed(09:00:00)"));
    EXPECT_EQ(NodeImageIndex(day(cell)->child(2)), kImageDone);
    const auto stored = rows();
    const auto it = std::find_if(stored.begin(), stored.end(), [&](auto &r) { return r.ID == middle.ID; });
    ASSERT_NE(it, stored.end());
    // In the table, status 2 is done and priority 0 is not urgent, both reached by one key step
    // each from their starting values.
    EXPECT_EQ(it->Status, 2);
    EXPECT_EQ(it->priority, 0);
    EXPECT_EQ(S(it->Title), "middle, changed");
}

TEST_F(Editing, TwoEditorsOnOnePlanShowTheLastSave)
{
    const PlanRecord plan = store(QStringLiteral("Call"), 15);
    w().RebuildMonth(kToday);
    QTreeWidgetItem *entry = day(kTodayCell)->child(0);
    // Two double-clicks on the same entry open two separate editors of one plan.
    doubleClick(kTodayCell, entry);
    doubleClick(kTodayCell, entry);
    const QList<TFPlan *> open = editors();
    ASSERT_EQ(open.size(), 2);
    open[0]->Content->setPlainText(QStringLiteral("Call Ann"));
    open[1]->Content->setPlainText(QStringLiteral("Call Bob"));
    // The saves run in this order, so Bob's save overwrites Ann's, in the table and in the cell
    // alike, and the plan keeps its ID.
    open[0]->BitBtn1Click();
    open[1]->BitBtn1Click();
    EXPECT_EQ(entries(kTodayCell), QStringList{QStringLiteral("Call Bob(09:00:00)") + text(61)});
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(S(rows()[0].Title), "Call Bob");
    EXPECT_EQ(rows()[0].ID, plan.ID);
}

TEST_F(Editing, OpenCommandAndDoubleClicksOnDays)
{
    store(QStringLiteral("Plan"), 15);
    w().RebuildMonth(kToday);
    // A double-click on a day node opens no editor and leaves N6 disabled.
    doubleClick(kTodayCell, day(kTodayCell));
    EXPECT_TRUE(editors().isEmpty());
    EXPECT_FALSE(w().N6->isEnabled());

    click(kTodayCell, day(kTodayCell)->child(0));
    EXPECT_TRUE(w().N6->isEnabled());
    w().N6->trigger();
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(S(editors()[0]->Content->toPlainText()), "Plan");

    // A right press opens the menu and leaves the selection where it was.
    CellTree *tree = w().cellTree(kTodayCell);
    const QPoint at = on(tree, day(kTodayCell));
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    // QTest sends only the mouse events, so the context menu event is sent by hand at the same
    // point.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at)); // what the platform adds to a right press
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    EXPECT_TRUE(w().PmPop->isVisible());
    w().PmPop->hide();
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem *>{day(kTodayCell)->child(0)});

    // A day clicked after the entry: the command stays enabled and does nothing.
    click(kTodayCell, day(kTodayCell));
    ASSERT_TRUE(w().grid().selectedRecord().has_value());
    // A day node is still a selected record, marked by EntryMark -1, so N6 has nothing to open.
    EXPECT_EQ(w().grid().selectedRecord()->EntryMark, -1);
    w().N6->trigger();
    EXPECT_EQ(editors().size(), 1);
    EXPECT_TRUE(w().N6->isEnabled());

    // Closing an editor never ends the program.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    TFPlan *editor = editors()[0];
    // The close runs inside the main loop, and a second single shot then ends the loop once the
    // close has been handled.
    QTimer::singleShot(0, editor, [editor] {
        editor->close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec(); // the check for a last window runs only in the main loop
    EXPECT_EQ(lastClosed.count(), 0);
    EXPECT_TRUE(editors().isEmpty());
}

TEST_F(Editing, DeleteAsksNothingAndEmptiesTheCell)
{
    store(QStringLiteral("Gone"), 15);
    w().RebuildMonth(kToday);
    doubleClick(kTodayCell, day(kTodayCell)->child(0));
    ASSERT_EQ(editors().size(), 1);
    editors()[0]->btDelClick();
    EXPECT_TRUE(entries(kTodayCell).isEmpty());
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_TRUE(editors().isEmpty());
}

TEST_F(Editing, UnreachableDatabaseLosesNothingTyped)
{
    store(QStringLiteral("Kept"), 15);
    w().RebuildMonth(kToday);
    doubleClick(kTodayCell, day(kTodayCell)->child(0));
    ASSERT_EQ(editors().size(), 1);
    TFPlan *editor = editors()[0];
    const QString reachable = Conn().connectionString();
    // A data source in a folder that does not exist, so every query after this fails.
    Conn().setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent-folder/x.db"));

    // A failed save keeps the add dialog open with its text intact.
    add([&](TFPlan &e) {
        e.Content->setPlainText(QStringLiteral("Typed"));
        e.BitBtn1Click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(S(e.Content->toPlainText()), "Typed");
    });
    editor->Content->setPlainText(QStringLiteral("Kept, changed"));
    editor->BitBtn1Click();
    EXPECT_TRUE(editor->isVisible());
    editor->btDelClick();
    EXPECT_TRUE(editor->isVisible());
    // The add save, the edit save and the delete each report text 32 once, and nothing more is
    // reported.
    EXPECT_EQ(m_messages, QStringList({text(32), text(32), text(32)}));
    // The cell still shows the stored plan as it is stored.
    EXPECT_EQ(entries(kTodayCell), QStringList{QStringLiteral("Kept(09:00:00)") + text(61)});

    // With the working connection back, the same editor saves the text that was typed while the
    // database was out of reach.
    Conn().setConnectionString(reachable);
    editor->BitBtn1Click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(entries(kTodayCell), QStringList{QStringLiteral("Kept, changed(09:00:00)") + text(61)});
}

TEST_F(Editing, DayNodesStayOpenAndScrollBarsStayHidden)
{
    QTreeWidgetItem *node = day(kTodayCell);
    // A child is added so the day node has something to expand.
    node->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("x")}));
    node->setExpanded(true);
    QApplication::processEvents(); // laid out, as a shown cell is
    // Collapsing is refused, and the node stays open.
    node->setExpanded(false);
    EXPECT_TRUE(node->isExpanded());

    CellTree *tree = w().cellTree(kTodayCell);
    // Without N7 checked, the request to show scroll bars is overridden when the tree paints; the
    // grab forces that paint.
    tree->setScrollBarsShown(true);
    tree->viewport()->grab();
    EXPECT_EQ(tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With N7 checked, the same request leaves the vertical bar shown as needed.
    w().N7->setChecked(true);
    tree->setScrollBarsShown(true);
    tree->viewport()->grab();
    EXPECT_EQ(tree->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(Editing, TrayIconAndMenu)
{
    ASSERT_NE(w().CoolTrayIcon, nullptr);
    EXPECT_TRUE(w().CoolTrayIcon->isVisible());
    EXPECT_FALSE(w().CoolTrayIcon->icon().isNull());
    // The tooltip says today's date (a calendar buried under windows is found by it).
    EXPECT_EQ(S(w().CoolTrayIcon->toolTip()), "Vostrel\nFriday, 15 March 2024");
    EXPECT_EQ(w().CoolTrayIcon->contextMenu(), nullptr); // the press handler opens it
    // English: texts of the language, N14 hidden, N12 never shown.
    const std::pair<QAction *, int> captions[] = {{w().N8, 9},   {w().N2, 10},  {w().N6, 11},  {w().N17, 65},
                                                  {w().N7, 12},  {w().N13, 13}, {w().N3, 14},  {w().N4, 15},
                                                  {w().N11, 33}, {w().N16, 16}, {w().N15, 58}, {w().N9, 18},
                                                  {w().N18, 67}, {w().N19, 68}, {w().N1, 19}};
    for (const auto &[item, n] : captions)
        EXPECT_EQ(item->text(), text(n)) << S(item->objectName());
    EXPECT_FALSE(w().N14->isVisible());
    EXPECT_FALSE(w().N12->isVisible());
    EXPECT_FALSE(w().N6->isEnabled());
    EXPECT_TRUE(w().N13->isEnabled()); // today's month is shown
    // Every cell opens the same menu.
    CellTree *tree = w().cellTree(3);
    // The signal is emitted directly for cell 3, with no mouse event.
    emit tree->customContextMenuRequested(QPoint(3, 3));
    EXPECT_TRUE(w().PmPop->isVisible());
    w().PmPop->hide();
}
