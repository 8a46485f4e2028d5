// The main window without a mouse: each key of the grid, the focus frame, the tray
// icon's left click and a summons from a second start, built for real (offscreen)
// on a plan table in a fresh SQLite file, with today fixed.
#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/monthkeys.h"
#include "app/monthview.h"
#include "app/monthgrid.h"
#include "app/planediting.h"
#include "app/tfvostrel.h"
#include "app/windowsummoner.h"
#include "forms/errorbox.h"
#include "forms/services.h"
#include "forms/tfplan.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/planqueries.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// 15 March 2024, a Friday; 1 March 2024 is a Friday too, so day d of March sits in
// cell 5 + d.
const DayNumber kToday = EncodeDate(2024, 3, 15);
constexpr int kTextBase = 20000; // English

std::string S(const QString &s) { return s.toStdString(); }

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QFile ini(m_dir.filePath(QStringLiteral("dbset.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=20000\n[Access]\nFileName=plans.db\n");
        ini.close();
        ASSERT_TRUE(CreateDatabaseFile(m_dir.filePath(QStringLiteral("plans.db"))));
        m_services.programFolder = m_dir.path();
        m_services.today = [] { return kToday; };
        SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
        m_services.messageBox = [this](const QString &text) { m_messages << text; };
        m_services.question = [this](QWidget *, const QString &text) {
            m_questions << text;
            return m_answer;
        };
        m_window = std::make_unique<TFVostrel>(m_services);
        m_window->show();
        // The offscreen platform lets the start-up notice take the focus first.
        for (int i = 0; i < 40 && !m_window->isActiveWindow(); ++i) {
            m_window->activateWindow();
            QTest::qWait(25);
        }
        ASSERT_TRUE(m_window->isActiveWindow());
        ASSERT_TRUE(m_errors.isEmpty()) << S(m_errors.join(u'|'));
    }
    void TearDown() override
    {
        // Editors of stored plans belong to nobody; deleting one also deletes its
        // lists' pop-ups, which are top-level widgets too.
        QList<QPointer<TFPlan>> editors;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TFPlan *>(top); e && !e->parentWidget())
                editors << e;
        for (const QPointer<TFPlan> &e : editors)
            delete e.data();
        m_window.reset();
        Conn().close();
    }

    TFVostrel &w() { return *m_window; }
    MonthKeys &keys() { return *w().keys(); }
    // Presses a key where the keyboard focus of the window is.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &w(), key, mods);
    }
    QTreeWidgetItem *day(int cell) { return w().cellTree(cell)->topLevelItem(0); }
    DayNumber selectedDay() { return DateOf(w().grid().selectedDate()); }
    // The shown month as year-month, whatever the system's date separator.
    std::string shown() { return S(QString(w().lDate->text()).replace(w().DateSep, QLatin1Char('-'))); }
    PlanRecord store(const QString &title, int d, int hour = 9)
    {
        PlanRecord p;
        p.BeginDate = EncodeDateTime({2024, 3, d}, {hour, 0, 0});
        p.Title = title;
        p.TheYear = 2024;
        p.TheMonth = 3;
        p.TheDay = d;
        p.TheCell = 5 + d;
        InsertPlan(p);
        return p;
    }
    int rowCount()
    {
        int n = 0;
        ForEachMonthPlan(kToday, [&](const PlanRecord &) { ++n; });
        return n;
    }
    // Counts the add dialog's runs and records its date; the dialog is cancelled.
    int addRuns(const std::function<void()> &keys, QDate *date = nullptr)
    {
        int runs = 0;
        w().editing().RunAddDialog = [&](TFPlan &e) {
            ++runs;
            if (date)
                *date = e.BeginDate->date();
        };
        keys();
        w().editing().RunAddDialog = nullptr;
        return runs;
    }

    QTemporaryDir m_dir;
    Services m_services;
    std::unique_ptr<TFVostrel> m_window;
    QStringList m_errors, m_messages, m_questions;
    bool m_answer = false;
};

} // namespace

TEST_F(Keyboard, TheKeysStartOnTodayWithAFocusFrame)
{
    EXPECT_EQ(keys().cell(), 20);
    EXPECT_TRUE(w().cellTree(20)->focusFrameShown());
    int framed = 0;
    for (int n = 1; n <= 37; ++n)
        framed += w().cellTree(n)->focusFrameShown();
    EXPECT_EQ(framed, 1);
}

TEST_F(Keyboard, ArrowsMoveTheDayAndCrossIntoOtherMonths)
{
    struct Row { const char *name; DayNumber from; Qt::Key key; DayNumber to; const char *month; };
    const Row rows[] = {
        {"left", EncodeDate(2024, 3, 15), Qt::Key_Left, EncodeDate(2024, 3, 14), "2024-03"},
        {"right", EncodeDate(2024, 3, 15), Qt::Key_Right, EncodeDate(2024, 3, 16), "2024-03"},
        {"up a week", EncodeDate(2024, 3, 15), Qt::Key_Up, EncodeDate(2024, 3, 8), "2024-03"},
        {"down a week", EncodeDate(2024, 3, 15), Qt::Key_Down, EncodeDate(2024, 3, 22), "2024-03"},
        // Over the month's edges the other month comes up (2024 is a leap year).
        {"left from the 1st", EncodeDate(2024, 3, 1), Qt::Key_Left, EncodeDate(2024, 2, 29), "2024-02"},
        {"up from the 3rd", EncodeDate(2024, 3, 3), Qt::Key_Up, EncodeDate(2024, 2, 25), "2024-02"},
        {"right from the 31st", EncodeDate(2024, 3, 31), Qt::Key_Right, EncodeDate(2024, 4, 1), "2024-04"},
        {"down from the 29th", EncodeDate(2024, 3, 29), Qt::Key_Down, EncodeDate(2024, 4, 5), "2024-04"},
    };
    for (const Row &r : rows) {
        w().RebuildMonth(kToday);
        keys().selectDay(r.from);
        ASSERT_EQ(selectedDay(), r.from) << r.name;
        const int before = keys().cell();
        press(r.key);
        EXPECT_EQ(selectedDay(), r.to) << r.name;
        EXPECT_EQ(shown(), r.month) << r.name;
        // The frame and the selection are on the new day's cell, and only there.
        const int cell = keys().cell();
        EXPECT_EQ(NodeRecord(day(cell)).BeginDate, r.to) << r.name;
        EXPECT_TRUE(IsDayNode(keys().node())) << r.name;
        EXPECT_TRUE(w().cellTree(cell)->focusFrameShown()) << r.name;
        if (before != cell)
            EXPECT_FALSE(w().cellTree(before)->focusFrameShown()) << r.name;
        EXPECT_TRUE(w().isVisible()) << r.name;
    }
}

TEST_F(Keyboard, PageKeysChangeTheMonthAndHomeComesBackToToday)
{
    keys().selectDay(EncodeDate(2024, 3, 31));
    press(Qt::Key_PageDown);
    EXPECT_EQ(shown(), "2024-04");
    // April has 30 days: the 31st becomes the 30th.
    EXPECT_EQ(selectedDay(), EncodeDate(2024, 4, 30));
    press(Qt::Key_PageUp);
    press(Qt::Key_PageUp);
    EXPECT_EQ(shown(), "2024-02");
    EXPECT_EQ(selectedDay(), EncodeDate(2024, 2, 29));
    press(Qt::Key_PageUp, Qt::NoModifier);
    press(Qt::Key_PageUp);
    EXPECT_EQ(shown(), "2023-12");
    press(Qt::Key_Home);
    EXPECT_EQ(shown(), "2024-03");
    EXPECT_EQ(selectedDay(), kToday);
    EXPECT_EQ(keys().cell(), 20);
}

TEST_F(Keyboard, KeysTypedWhileAMonthIsRebuiltAllCount)
{
    // Three PageDowns typed quickly: the second and third arrive while the first
    // month is still being built (the window hidden, the plans being read), and
    // then while the second is. Each moves a month, in the order typed, and a
    // plain arrow typed last acts on the month they reached.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &w();
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Right})
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    // Each rebuild hides the window; the keys after the first arrive while it is.
    struct HideCount : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            count += e->type() == QEvent::Hide;
            return false;
        }
    } rebuilds;
    w().installEventFilter(&rebuilds);
    QTest::qWait(50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == "2024-06"; }, 3000)) << shown();
    QTest::qWait(100);
    w().removeEventFilter(&rebuilds);
    EXPECT_EQ(shown(), "2024-06");
    EXPECT_EQ(rebuilds.count, 3);
    EXPECT_TRUE(w().isVisible());
    // 15 June, moved on by the arrow to the 16th.
    EXPECT_EQ(selectedDay(), EncodeDate(2024, 6, 16));
    EXPECT_EQ(keys().cell(), w().FirstWeekdayOfMonth(EncodeDate(2024, 6, 1)) + 16 - 1);
    EXPECT_TRUE(m_errors.isEmpty()) << S(m_errors.join(u'|'));
}

TEST_F(Keyboard, TabStepsThroughTheDayAndEnterOpensOrAdds)
{
    store(QStringLiteral("Dentist"), 15, 9);
    store(QStringLiteral("Gym"), 15, 18);
    w().RebuildMonth(kToday);
    keys().selectDay(kToday);
    ASSERT_EQ(day(20)->childCount(), 2);

    // Enter on the day adds a plan on it.
    QDate date;
    EXPECT_EQ(addRuns([&] { press(Qt::Key_Return); }, &date), 1);
    EXPECT_EQ(date, QDate(2024, 3, 15));

    // Tab to the first plan, Enter opens it in an editor.
    press(Qt::Key_Tab);
    ASSERT_FALSE(IsDayNode(keys().node()));
    const QString first = NodeRecord(keys().node()).Title;
    EXPECT_TRUE(w().N6->isEnabled());
    EXPECT_EQ(S(w().Label2->text()), S(first));
    EXPECT_EQ(addRuns([&] { press(Qt::Key_Enter, Qt::KeypadModifier); }), 0);
    TFPlan *editor = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TFPlan *>(top); e && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Content->toPlainText(), first);
    editor->close();

    // Tab walks on and round to the day; Shift+Tab back.
    press(Qt::Key_Tab);
    EXPECT_NE(NodeRecord(keys().node()).Title.text(), first);
    press(Qt::Key_Tab);
    EXPECT_TRUE(IsDayNode(keys().node()));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(IsDayNode(keys().node()));
    EXPECT_EQ(keys().cell(), 20);
}

TEST_F(Keyboard, InsertAndCtrlNAddOnTheSelectedDay)
{
    store(QStringLiteral("Dentist"), 12);
    w().RebuildMonth(kToday);
    keys().selectDay(EncodeDate(2024, 3, 12));
    press(Qt::Key_Tab); // on the plan: the add still starts on its day
    for (auto [key, mods] : {std::pair{Qt::Key_Insert, Qt::KeyboardModifiers()},
                             std::pair{Qt::Key_N, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        QDate date;
        EXPECT_EQ(addRuns([&, key = key, mods = mods] { press(key, mods); }, &date), 1);
        EXPECT_EQ(date, QDate(2024, 3, 12));
    }
    // A plain N is no command.
    EXPECT_EQ(addRuns([&] { press(Qt::Key_N); }), 0);
}

TEST_F(Keyboard, DeleteAsksAndDeletesOnlyAPlan)
{
    store(QStringLiteral("Dentist"), 15, 9);
    store(QStringLiteral("Gym"), 15, 18);
    w().RebuildMonth(kToday);
    keys().selectDay(kToday);

    // On the day: nothing to delete, nothing asked.
    press(Qt::Key_Delete);
    EXPECT_TRUE(m_questions.isEmpty());
    EXPECT_EQ(rowCount(), 2);

    press(Qt::Key_Tab);
    const QString title = NodeRecord(keys().node()).Title;
    m_answer = false;
    press(Qt::Key_Delete);
    ASSERT_EQ(m_questions.size(), 1);
    EXPECT_EQ(S(m_questions[0]), "Delete the plan \"" + S(title) + "\"?");
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(day(20)->childCount(), 2);

    m_answer = true;
    press(Qt::Key_Delete);
    EXPECT_EQ(m_questions.size(), 2);
    EXPECT_EQ(rowCount(), 1);
    ASSERT_EQ(day(20)->childCount(), 1);
    EXPECT_FALSE(day(20)->child(0)->text(0).startsWith(title));
    // The next plan is selected, so Delete can go on.
    EXPECT_FALSE(IsDayNode(keys().node()));
    press(Qt::Key_Delete);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(IsDayNode(keys().node()));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(Keyboard, MenuKeyAndShiftF10OpenTheMenuAtTheCell)
{
    keys().selectDay(EncodeDate(2024, 3, 12));
    const QRect cell(w().cellTree(17)->mapToGlobal(QPoint(0, 0)), w().cellTree(17)->size());
    for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        press(key, mods);
        ASSERT_TRUE(w().PmPop->isVisible());
        // The menu's corner lies in the selected cell.
        EXPECT_TRUE(cell.contains(w().PmPop->geometry().topLeft()))
            << w().PmPop->geometry().x() << "," << w().PmPop->geometry().y();
        w().PmPop->hide();
    }
}

TEST_F(Keyboard, EscapeLeavesFullScreen)
{
    w().N13Click();
    ASSERT_TRUE(w().N13->isChecked());
    press(Qt::Key_Escape);
    EXPECT_FALSE(w().N13->isChecked());
    // Escape with nothing to leave changes nothing.
    press(Qt::Key_Escape);
    EXPECT_FALSE(w().N13->isChecked());
}

TEST_F(Keyboard, TheFocusFrameKeepsTheDesignedColours)
{
    CellTree *tree = w().cellTree(20);
    const QColor frame = tree->palette().color(QPalette::Text);
    // The left edge, below the day's caption: the cell's colour without the frame,
    // its text colour on the dots with it; nothing else changes.
    auto edge = [&](bool shown) {
        tree->setFocusFrameShown(shown);
        const QImage image = tree->viewport()->grab().toImage();
        int dots = 0;
        for (int y = image.height() / 2; y < image.height() - 2; ++y)
            dots += QColor(image.pixel(0, y)) == frame;
        return std::pair{dots, QColor(image.pixel(image.width() / 2, image.height() - 3))};
    };
    const auto [dotsOff, insideOff] = edge(false);
    const auto [dotsOn, insideOn] = edge(true);
    EXPECT_EQ(dotsOff, 0);
    EXPECT_GT(dotsOn, 2);
    EXPECT_EQ(insideOn, insideOff);
}

TEST_F(Keyboard, TrayLeftClickBringsTheWindowForwardUntilItLosesTheFocus)
{
    WindowSummoner &s = *w().summoner();
    QSignalSpy back(&s, &WindowSummoner::sentBack);
    EXPECT_FALSE(s.forward());
    // The right button opens the menu and calls nothing forward.
    w().trayIconPressed(Qt::RightButton, QPoint(5, 5));
    EXPECT_FALSE(s.forward());
    w().PmPop->hide();

    w().trayIconPressed(Qt::LeftButton, QPoint(5, 5));
    EXPECT_TRUE(s.forward());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    const WId native = w().winId();
    // A month change by key hides the window for a moment; it stays forward.
    press(Qt::Key_PageDown);
    QTest::qWait(WindowSummoner::kFocusLossGraceMs * 2);
    EXPECT_TRUE(s.forward());

    // A window of the program's own (an editor) keeps it forward.
    QWidget own;
    own.show();
    own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    QTest::qWait(WindowSummoner::kFocusLossGraceMs * 2);
    EXPECT_TRUE(s.forward());
    EXPECT_EQ(back.count(), 0);

    // Another program takes the focus: the calendar goes back below.
    s.focusWindowChanged(nullptr);
    QTRY_COMPARE(back.count(), 1);
    EXPECT_FALSE(s.forward());
    // The same native window all along (the stacking end to end: keyboard.sh).
    EXPECT_EQ(w().winId(), native);
}

TEST_F(Keyboard, TrayToolTipShowsTodaysDate)
{
    // 15 March 2024 is lunar 2024 month 2, day 6 (初六); the Chinese tooltip says so.
    EXPECT_EQ(S(w().CoolTrayIcon->toolTip()), "Vostrel\nFriday, 15 March 2024");
}
