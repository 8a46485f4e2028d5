// The task list over a real SQLite file: what it lists, how it shows and sorts the
// rows, the editor hook, the export and the query command that opens it.
#include "forms/tfplanprint.h"

#include "forms/queryflow.h"
#include "forms/services.h"
#include "forms/tfquery.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/plans.h"
#include "tests/forms/qtprinters.h"
#include "tests/forms/xlsxreader.h"
#include "web/openurl.h"
#include "tests/forms/shownwords.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

std::string S(const QString &s) { return s.toStdString(); }

PlanRecord Plan(int y, int m, int d, int h, int mi, int s, const QString &title, int status = 0)
{
    PlanRecord p;
    p.BeginDate = EncodeDateTime({y, m, d}, {h, mi, s});
    p.Title = title;
    p.TheYear = y;
    p.TheMonth = m;
    p.TheDay = d;
    p.TheCell = DayOfWeek(EncodeDate(y, m, 1)) + d - 1;
    p.Status = status;
    p.priority = 1;
    return p;
}

QueryFilter March(const QString &text = QString(), int status = -1)
{
    return MakeQueryFilter(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), text, status);
}

QStringList Column(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}

class TaskList : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProcessDateFormats(QLatin1Char('-'));
        SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
        m_services.errorBox = [this](const QString &text) { m_errors.append(text); };
        // Nothing is launched and no editor opens unless a test says what happens.
        m_services.openUrl = [this](const QUrl &url) { return m_openUrl && m_openUrl(url); };
        m_services.openEditor = [this](const PlanRecord &r) {
            if (m_openEditor)
                m_openEditor(r);
        };
        UseDatabase(m_dir.filePath(QStringLiteral("plans.db")));
        OpenMainConnection(); // creates the file and its table
    }
    void TearDown() override { Conn().close(); }

    static void UseDatabase(const QString &path)
    {
        if (QFileInfo(path).absoluteDir().exists())
            CreateDatabaseFile(path);
        Conn().close();
        Conn().setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
        Conn().setProvider(QStringLiteral("MSDASQL.1"));
    }

    static void Store(std::initializer_list<PlanRecord> plans)
    {
        for (PlanRecord p : plans) {
            InsertPlan(p);
            ASSERT_GT(p.ID, 0);
        }
    }

    // A shown task list, as the query command makes it.
    std::unique_ptr<TFPlanPrint> Open(const QueryFilter &filter, int textBase = kTextBaseEnglish)
    {
        auto list = std::make_unique<TFPlanPrint>(nullptr, m_services);
        list->setAttribute(Qt::WA_DeleteOnClose, false);
        list->TextBase = textBase;
        list->Filter = filter;
        list->show();
        return list;
    }

    QTemporaryDir m_dir;
    QStringList m_errors;
    UrlOpener m_openUrl;
    std::function<void(const PlanRecord &)> m_openEditor;
    Services m_services;
};

} // namespace

TEST_F(TaskList, ListsThePlansOfTheDaysInStatementOrder)
{
    Store({Plan(2024, 2, 29, 23, 59, 59, QStringLiteral("day before")),
           Plan(2024, 3, 31, 23, 59, 59, QStringLiteral("last second")),
           Plan(2024, 3, 1, 0, 0, 0, QStringLiteral("first midnight")),
           Plan(2024, 3, 15, 9, 5, 0, QStringLiteral("done"), 2),
           Plan(2024, 3, 15, 9, 5, 0, QStringLiteral("to do"), 0),
           Plan(2024, 4, 1, 0, 0, 0, QStringLiteral("day after"))});
    const auto list = Open(March());
    // By BeginDate, then Status; a plan at midnight shows its date only.
    EXPECT_EQ(Column(list->LVUsers, 1),
              (QStringList{"first midnight", "to do", "done", "last second"}));
    EXPECT_EQ(Column(list->LVUsers, 0),
              (QStringList{"2024-03-01", "2024-03-15 09:05:00", "2024-03-15 09:05:00", "2024-03-31 23:59:59"}));
    EXPECT_EQ(Column(list->LVUsers, 2), (QStringList{"WillDo", "WillDo", "Done", "WillDo"}));

    const auto *row = dynamic_cast<const PlanRow *>(list->LVUsers->topLevelItem(2));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(S(row->Record.Title), "done");
    EXPECT_EQ(row->Record.BeginDate, EncodeDateTime({2024, 3, 15}, {9, 5, 0}));
    EXPECT_EQ(row->Record.Status, 2);
    EXPECT_EQ(row->Record.priority, 1);
    EXPECT_EQ(row->Record.TheDay, 15);
    EXPECT_EQ(row->Record.EntryMark, 0);
    EXPECT_EQ(list->SortColumn, 0);
    EXPECT_FALSE(list->SortAscending);

    // First day after the last: nothing.
    const auto none = Open(MakeQueryFilter(EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1), QString(), -1));
    EXPECT_EQ(none->LVUsers->topLevelItemCount(), 0);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(TaskList, SearchPieceAndStatus)
{
    Store({Plan(2024, 3, 2, 8, 0, 0, QStringLiteral("buy abc"), 0),
           Plan(2024, 3, 3, 8, 0, 0, QStringLiteral("ABC review"), 1),
           Plan(2024, 3, 4, 8, 0, 0, QStringLiteral("it's late"), 1),
           Plan(2024, 3, 5, 8, 0, 0, QStringLiteral("50% off"), 2),
           Plan(2024, 3, 6, 8, 0, 0, QStringLiteral("500 items"), 3),
           Plan(2024, 3, 7, 8, 0, 0, QStringLiteral("a b c"), 0)});
    struct Row { const char *typed; int status; QStringList titles; };
    const Row rows[] = {
        {"  abc  ", -1, {"buy abc", "ABC review"}},   // trimmed; letters match in any case
        {"'", -1, {"it's late"}},                    // a quote is just a character
        {"' or '1'='1", -1, {}},                     // and cannot widen the condition
        {"50%", -1, {"50% off", "500 items"}},       // "%" keeps its meaning in a like
        {"", 1, {"ABC review", "it's late"}},        // "正办" chosen
        {"abc", 1, {"ABC review"}},
    };
    for (const Row &r : rows) {
        const auto list = Open(March(QString::fromUtf8(r.typed), r.status));
        EXPECT_EQ(Column(list->LVUsers, 1), r.titles) << r.typed;
    }
    // A status outside 0..2 shows text 28.
    const auto all = Open(March(QStringLiteral("50")));
    EXPECT_EQ(Column(all->LVUsers, 2), (QStringList{"Done", "WillDo"}));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(TaskList, ShowsTheTextsOfTheLanguage)
{
    const auto list = Open(March(), kTextBaseSimplifiedChinese);
    EXPECT_EQ(S(list->windowTitle()), "日期");
    EXPECT_EQ(S(ShownWords(list->Button1->text())), "Excel");
    const QTreeWidgetItem *h = list->LVUsers->headerItem();
    EXPECT_EQ(S(h->text(0)) + S(h->text(1)) + S(h->text(2)), "日期内容状态");
    EXPECT_EQ(list->LVUsers->columnWidth(0), 120);
    EXPECT_EQ(list->LVUsers->columnWidth(1), 200);
    EXPECT_EQ(list->Panel1->height(), 73);
    EXPECT_EQ(list->Panel2->width(), 388);
}

TEST_F(TaskList, HeaderClicksSortWithOneDirectionFlag)
{
    Store({Plan(2024, 3, 9, 8, 0, 0, QStringLiteral("b"), 1),
           Plan(2024, 3, 10, 8, 0, 0, QStringLiteral("_x"), 2),
           Plan(2024, 3, 11, 8, 0, 0, QStringLiteral("C"), 0),
           Plan(2024, 3, 12, 8, 0, 0, QStringLiteral("a"), 2)});
    const auto list = Open(March());
    QHeaderView *header = list->LVUsers->header();
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    list->LVUsers->setCurrentItem(list->LVUsers->topLevelItem(2)); // "C"
    // Letters fold to upper case and compare by byte: "_" (0x5F) sorts after "C"
    // (0x43), where a locale-aware order would put it first.
    click(1);
    EXPECT_EQ(Column(list->LVUsers, 1), (QStringList{"a", "b", "C", "_x"}));
    EXPECT_TRUE(list->SortAscending);
    click(1);
    EXPECT_EQ(Column(list->LVUsers, 1), (QStringList{"_x", "C", "b", "a"}));
    click(0);
    EXPECT_EQ(list->SortColumn, 0);
    EXPECT_EQ(Column(list->LVUsers, 1), (QStringList{"b", "_x", "C", "a"}));
    // The status column sorts by its word, not by the code.
    click(2);
    EXPECT_EQ(Column(list->LVUsers, 2), (QStringList{"WillDo", "Done", "Done", "Doing"}));
    // The selected row stays selected wherever it moves.
    ASSERT_EQ(list->LVUsers->selectedItems().size(), 1);
    EXPECT_EQ(list->LVUsers->selectedItems().front()->text(1), QStringLiteral("C"));
}

TEST(CompareFolded, BytesWithLettersFolded)
{
    struct Row { const char *a, *b; int sign; };
    const Row rows[] = {
        {"abc", "ABC", 0}, {"a", "B", -1}, {"_", "a", 1}, {"ab", "abc", -1}, {"", "", 0},
        {"2024-03-05 09:00:00", "2024-03-05", 1},
        // U+529E 办 < U+5F85 待 by their encoded bytes.
        {"办完", "待办", -1},
        {"é", "z", 1}, // non-ASCII letters are not folded
    };
    for (const Row &r : rows) {
        const int c = CompareFolded(QString::fromUtf8(r.a), QString::fromUtf8(r.b));
        EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.a << " vs " << r.b;
    }
}

TEST_F(TaskList, ExportFollowsTheShownOrder)
{
    Store({Plan(2024, 3, 9, 8, 0, 0, QStringLiteral("b")), Plan(2024, 3, 10, 8, 30, 0, QStringLiteral("a")),
           Plan(2024, 3, 11, 0, 0, 0, QStringLiteral("c"), 2)});
    const auto list = Open(March());
    list->LVUsersColumnClick(1); // content, ascending
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    XlsxBook book;
    m_openUrl = [&](const QUrl &url) {
        book = ReadXlsx(url.toLocalFile());
        return true;
    };
    list->Button1->click();
    ASSERT_TRUE(book.ok) << S(book.error);
    EXPECT_EQ(S(book.cells.value("B1").text), "Excel");
    EXPECT_EQ(S(book.cells.value("A2").text), "Date ");
    EXPECT_EQ(S(book.cells.value("C2").text), "Status");
    EXPECT_EQ(S(book.cells.value("B3").text + book.cells.value("B4").text + book.cells.value("B5").text), "abc");
    EXPECT_EQ(S(book.cells.value("A3").text), "2024-03-10 08:30:00");
    EXPECT_EQ(S(book.cells.value("A5").text), "2024-03-11");
    EXPECT_EQ(S(book.cells.value("C5").text), "Done");
    EXPECT_EQ(book.lastRow, 5);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(TaskList, DoubleClickOpensTheEditorOnACopy)
{
    Store({Plan(2024, 3, 9, 8, 0, 0, QStringLiteral("first")), Plan(2024, 3, 10, 14, 30, 0, QStringLiteral("second"), 1)});
    std::vector<PlanRecord> opened;
    m_openEditor = [&](const PlanRecord &r) { opened.push_back(r); };
    auto *list = Open(March()).release();
    list->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TFPlanPrint> alive(list);

    list->LVUsersDblClick(); // nothing selected
    EXPECT_TRUE(opened.empty());

    QTreeWidget *view = list->LVUsers;
    const QPoint at = view->visualItemRect(view->topLevelItem(1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_GE(opened.size(), 1u);
    EXPECT_EQ(S(opened.back().Title), "second");
    EXPECT_EQ(opened.back().BeginDate, EncodeDateTime({2024, 3, 10}, {14, 30, 0}));
    EXPECT_EQ(opened.back().Status, 1);

    // An editor that fails to open leaves the list as it was.
    m_openEditor = [](const PlanRecord &) { throw std::runtime_error("no editor"); };
    list->LVUsersDblClick();
    EXPECT_EQ(list->LVUsers->topLevelItemCount(), 2);

    // Closing releases the window; what the editor got is its own copy.
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(S(opened.back().Title), "second");
}

TEST_F(TaskList, NoDatabaseMeansAnEmptyListAndNoMessage)
{
    UseDatabase(QStringLiteral("/nonexistent-folder/plans.db"));
    const auto list = Open(March());
    EXPECT_EQ(list->LVUsers->topLevelItemCount(), 0);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(TaskList, RejectedStatementShowsTheErrorBox)
{
    Store({Plan(2024, 3, 9, 8, 0, 0, QStringLiteral("x"))});
    {
        QSqlQuery drop(Conn().database());
        ASSERT_TRUE(drop.exec(QStringLiteral("alter table TPlan rename to TPlanGone")));
    }
    const auto list = Open(March());
    EXPECT_EQ(list->LVUsers->topLevelItemCount(), 0);
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains(QStringLiteral("TPlan"), Qt::CaseInsensitive)) << S(m_errors.front());
}

TEST_F(TaskList, QueryCommandOpensATaskListOnlyOnOk)
{
    Store({Plan(2024, 3, 9, 8, 0, 0, QStringLiteral("abc")), Plan(2024, 3, 9, 9, 0, 0, QStringLiteral("xyz"))});
    QWidget owner;
    QPointer<TFQuery> dialog;
    const auto answer = [&](bool ok) {
        QTimer::singleShot(0, [&, ok] {
            dialog = qobject_cast<TFQuery *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->parent(), &owner);
            if (!ok) {
                dialog->reject(); // as the close box does
                return;
            }
            dialog->DateTimePicker1->setDate({2024, 3, 9});
            dialog->DateTimePicker2->setDate({2024, 3, 9});
            dialog->eTitle->setText(QStringLiteral(" ab "));
            dialog->Button1->click();
        });
    };

    answer(false);
    EXPECT_EQ(RunPlanQuery(&owner, kTextBaseEnglish, {}, m_services), nullptr);
    EXPECT_TRUE(dialog.isNull());

    answer(true);
    QPointer<TFPlanPrint> list = RunPlanQuery(&owner, kTextBaseEnglish, {}, m_services);
    EXPECT_TRUE(dialog.isNull());
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(list->parent(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(Column(list->LVUsers, 1), QStringList{"abc"});
    EXPECT_EQ(S(list->Filter.TitlePart), "ab");
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
}

TEST_F(TaskList, ClosingTheLastTaskListKeepsTheProgramRunning)
{
    // The main window is a tool window, which does not count as keeping the program
    // open; a task list closed while no other window is open must not end it.
    QPointer<TFPlanPrint> list = new TFPlanPrint(nullptr, m_services);
    list->show();
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, list, [list] {
        list->close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec(); // the check for a last window runs only in the main loop
    EXPECT_EQ(lastClosed.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull()); // still released when closed
}

TEST_F(TaskList, ListOfGivenPlansShowsAndFollowsOnlyThose)
{
    PlanRecord first = Plan(2024, 3, 9, 1, 0, 0, QStringLiteral("missed first"));
    PlanRecord between = Plan(2024, 3, 9, 2, 0, 0, QStringLiteral("announced before"));
    PlanRecord last = Plan(2024, 3, 9, 3, 0, 0, QStringLiteral("missed last"));
    PlanRecord later = Plan(2024, 3, 9, 3, 0, 1, QStringLiteral("a second after"));
    for (PlanRecord *p : {&first, &between, &last, &later}) {
        InsertPlan(*p);
        ASSERT_GT(p->ID, 0);
    }
    QPointer<TFPlanPrint> list
        = OpenPlanList({last, first}, QStringLiteral("Missed reminders: 2"), kTextBaseEnglish, {}, m_services);
    ASSERT_FALSE(list.isNull());
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Missed reminders: 2"));
    // The plans in between and a second after the last are not among those given.
    EXPECT_EQ(Column(list->LVUsers, 1), (QStringList{"missed first", "missed last"}));

    // A given plan changed is followed, even to another day; another plan stored in
    // the range is not taken in.
    last.Status = 2;
    last.BeginDate = EncodeDateTime({2024, 3, 20}, {8, 0, 0});
    UpdatePlan(last);
    PlanRecord added = Plan(2024, 3, 9, 1, 30, 0, QStringLiteral("added in the range"));
    InsertPlan(added);
    EXPECT_EQ(Column(list->LVUsers, 1), (QStringList{"missed first", "missed last"}));
    EXPECT_EQ(Column(list->LVUsers, 2), (QStringList{"WillDo", "Done"}));
    EXPECT_EQ(Column(list->LVUsers, 0)[1], QStringLiteral("2024-03-20 08:00:00"));
    DeletePlan(first);
    EXPECT_EQ(Column(list->LVUsers, 1), QStringList{"missed last"});

    EXPECT_EQ(OpenPlanList({}, QString(), kTextBaseEnglish, {}, m_services), nullptr);
    EXPECT_TRUE(m_errors.isEmpty()) << S(m_errors.join(u'|'));
    delete list;
}
