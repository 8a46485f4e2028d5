// The plan editor on a real plan table: adding, changing, deleting, and what stays
// put when the table cannot be reached.
#include "forms/tfplan.h"

#include "forms/formtext.h"
#include "forms/repeatpicker.h"
#include "forms/services.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "tests/forms/test_tfplan_db.h"
#include "tests/forms/shownwords.h"

#include <QAccessible>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vostrel;
using vostrel::testing::PlanDatabase;

namespace {

std::string S(const QString &s) { return s.toStdString(); }

// Types text as keystrokes (key codes exist only for ASCII, so each key carries its text).
void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class PlanEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProcessDateFormats(QLatin1Char('-'));
        m_services.messageBox = [this](const QString &text) { m_messages << text; };
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
    }

    // An editor whose links record what it asked of the window.
    std::unique_ptr<TFPlan> editor()
    {
        auto e = std::make_unique<TFPlan>(nullptr, m_services);
        e->Links.planStored = [this](const PlanRecord &r) { m_stored.push_back(r); };
        e->Links.planDeleted = [this](const PlanRecord &r) { m_deleted.push_back(r); };
        return e;
    }
    std::unique_ptr<TFPlan> newPlanEditor(int y, int m, int d)
    {
        auto e = editor();
        e->BeginDate->setDate(QDate(y, m, d));
        e->show();
        return e;
    }
    std::unique_ptr<TFPlan> storedPlanEditor(const PlanRecord &r)
    {
        auto e = editor();
        e->LoadRecord(r);
        e->show();
        return e;
    }

    PlanDatabase m_db;
    Services m_services;
    QStringList m_messages;
    QStringList m_errors;
    std::vector<PlanRecord> m_stored;
    std::vector<PlanRecord> m_deleted;
};

} // namespace

TEST_F(PlanEditor, DesignedControls)
{
    TFPlan e;
    // The designed window holds the designed controls; each gets at least its designed
    // size (a layout places them, so the heights follow the font).
    // ... grown by the band of the repeat choice (60 pixels) under the lists.
    EXPECT_EQ(e.size(), QSize(413, 268 + 60));
    const std::pair<QWidget *, QSize> designed[] = {
        {e.BeginDate, {113, 21}}, {e.dtpTime, {121, 21}}, {e.Content, {289, 81}}, {e.priority, {97, 21}},
        {e.Status, {97, 21}},     {e.btDel, {75, 25}},    {e.BitBtn1, {75, 25}},
    };
    for (const auto &[w, size] : designed) {
        EXPECT_GE(w->width(), size.width()) << w->objectName().toStdString();
        EXPECT_GE(w->height(), size.height()) << w->objectName().toStdString();
    }
    // As designed: the date at 80, 8 and the time ending at 369 on the first row; the
    // text, the priority under it; the status ending where the time ends; delete at
    // the left and OK at the right of the last row.
    EXPECT_EQ(e.BeginDate->pos(), QPoint(80, 8));
    EXPECT_EQ(e.dtpTime->geometry().right(), 368);
    EXPECT_EQ(e.dtpTime->y(), e.BeginDate->y());
    EXPECT_EQ(e.Content->x(), 80);
    EXPECT_EQ(e.Content->geometry().right(), 368);
    EXPECT_GT(e.Content->y(), e.BeginDate->geometry().bottom());
    EXPECT_EQ(e.priority->x(), 80);
    EXPECT_GT(e.priority->y(), e.Content->geometry().bottom());
    EXPECT_EQ(e.Status->y(), e.priority->y());
    EXPECT_EQ(e.Status->geometry().right(), 368);
    EXPECT_LT(e.btDel->x(), e.BitBtn1->x());
    EXPECT_GT(e.btDel->y(), e.Status->geometry().bottom());
    EXPECT_GT(e.Repeat->y(), e.Status->geometry().bottom());
    EXPECT_EQ(e.Repeat->x(), 80);
    EXPECT_GT(e.btDel->y(), e.Repeat->geometry().bottom());
    EXPECT_LT(e.Repeat->Label->geometry().right(), e.Content->x());
    EXPECT_EQ(e.BitBtn1->y(), e.btDel->y());
    for (QLabel *label : {e.Label1, e.Label2, e.Label4})
        EXPECT_LT(label->geometry().right(), e.Content->x()) << label->objectName().toStdString();
    EXPECT_GT(e.Label3->x(), e.priority->geometry().right());
    EXPECT_LT(e.Label3->geometry().right(), e.Status->x());
    EXPECT_FALSE(e.BeginDate->isEnabled());
    EXPECT_FALSE(e.dtpTime->isEnabled());
    EXPECT_TRUE(e.Status->isEditable());
    EXPECT_TRUE(e.priority->isEditable());
    // Tab order in reading order: the text, the date and time, status and priority,
    // then OK and Delete.
    const std::vector<const QWidget *> expected = {e.Content, e.BeginDate, e.dtpTime, e.Status,
                                                   e.priority, e.BitBtn1, e.btDel};
    std::vector<const QWidget *> order;
    const QWidget *w = e.Content;
    for (int step = 0; step < 200 && order.size() < expected.size(); ++step, w = w->nextInFocusChain()) {
        if (std::find(expected.begin(), expected.end(), w) != expected.end())
            order.push_back(w);
    }
    EXPECT_EQ(order, expected);
}

TEST_F(PlanEditor, ShowPutsTheLanguageTextsAndTheWindowFont)
{
    struct Row { int textBase; const char *caption, *date, *content, *status, *ok, *del, *prio, *st1, *pr3; };
    // Texts 10, 21, 22, 23, 24, 45, 59, 29 and 63 of the text table.
    const Row rows[] = {
        {kTextBaseSimplifiedChinese, "增加提示", "日期", "内容", "状态", "确定", "删除", "优先级", "正办", "紧急"},
        {kTextBaseEnglish, "Add Business", "Date ", "Content", "Status", "OK", "Del", "priority", "Doing", "high "},
    };
    for (const Row &r : rows) {
        auto e = editor();
        e->TextBase = r.textBase;
        e->FormFont = QFont(QStringLiteral("Monospace"), 15);
        e->show();
        EXPECT_EQ(S(e->windowTitle()), r.caption);
        EXPECT_EQ(S(ShownWords(e->Label2->text())), r.date);
        EXPECT_EQ(S(ShownWords(e->Label1->text())), r.content);
        EXPECT_EQ(S(ShownWords(e->Label3->text())), r.status);
        EXPECT_EQ(S(ShownWords(e->BitBtn1->text())), r.ok);
        EXPECT_EQ(S(ShownWords(e->btDel->text())), r.del);
        EXPECT_EQ(S(ShownWords(e->Label4->text())), r.prio);
        ASSERT_EQ(e->Status->count(), 3);
        EXPECT_EQ(S(e->Status->itemText(1)), r.st1);
        ASSERT_EQ(e->priority->count(), 4);
        EXPECT_EQ(S(e->priority->itemText(3)), r.pr3);
        EXPECT_EQ(e->Status->currentText(), QString::fromStdString(Text(r.textBase, 28)));
        EXPECT_EQ(e->priority->currentText(), QString::fromStdString(Text(r.textBase, 61)));
        EXPECT_EQ(e->priority->selectedIndex(), -1);
        EXPECT_EQ(e->Content->font().pointSize(), 15);
        EXPECT_EQ(e->Label4->font().pointSize(), 15);
        EXPECT_EQ(e->priority->font().pointSize(), 15);
    }
}

TEST_F(PlanEditor, NewPlanStoresDateTimeTextAndDefaults)
{
    auto e = newPlanEditor(2024, 3, 5);
    EXPECT_TRUE(e->BeginDate->isEnabled());
    EXPECT_TRUE(e->dtpTime->isEnabled());
    EXPECT_FALSE(e->btDel->isVisibleTo(e.get()));
    // The time picker starts at the current time of day.
    const int drift = e->dtpTime->time().secsTo(QTime::currentTime());
    EXPECT_TRUE(drift >= 0 && drift <= 5) << drift;
    EXPECT_EQ(e->dtpTime->time().msec(), 0);

    e->dtpTime->setTime(QTime(14, 30, 15));
    e->Content->setPlainText(QStringLiteral("Dentist"));
    e->BitBtn1Click();

    const auto rows = m_db.rows();
    ASSERT_EQ(rows.size(), 1u);
    const PlanRecord &r = rows[0];
    EXPECT_EQ(r.ID, 1);
    EXPECT_EQ(S(r.Title), "Dentist");
    EXPECT_DOUBLE_EQ(r.BeginDate, EncodeDateTime({2024, 3, 5}, {14, 30, 15}));
    EXPECT_EQ(r.Status, 0);   // the list untouched
    EXPECT_EQ(r.priority, -1); // the list shows text 61, nothing chosen
    EXPECT_EQ(r.TheYear, 2024);
    EXPECT_EQ(r.TheMonth, 3);
    EXPECT_EQ(r.TheDay, 5);
    EXPECT_EQ(r.TheCell, 10); // 1 March 2024 is a Friday (weekday 6): 6 + 5 - 1
    ASSERT_EQ(m_stored.size(), 1u);
    EXPECT_EQ(m_stored[0].ID, 1);
    EXPECT_EQ(m_stored[0].EntryMark, 0);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->result(), QDialog::Accepted);
}

TEST_F(PlanEditor, TitleIsCutToTheColumnsBytes)
{
    struct Row { QString typed; int storedChars; };
    const Row rows[] = {
        {QString(300, u'a'), 255},
        {QString(100, u'日'), 85}, // three bytes each in UTF-8: 85 fit in 255
        {QString(), 0},          // nothing checks the text: an empty title is stored
    };
    for (const Row &row : rows) {
        auto e = newPlanEditor(2024, 3, 5);
        e->Content->setPlainText(row.typed);
        e->BitBtn1Click();
        ASSERT_FALSE(m_db.rows().empty());
        EXPECT_EQ(m_db.rows().back().Title.text(), row.typed.left(row.storedChars));
    }
}

TEST_F(PlanEditor, TypedTextsInTheLists)
{
    struct Row { const char *status, *priority; int storedStatus, storedPriority; };
    const Row rows[] = {
        {"soon", "whenever", 0, -1},   // texts of their own
        {"办完", "紧急", 2, 3},        // typed exactly as an item: that item
        {"", "", 0, -1},
    };
    for (const Row &row : rows) {
        auto e = newPlanEditor(2024, 3, 6);
        e->Status->lineEdit()->selectAll();
        typeText(e->Status->lineEdit(), QString::fromUtf8(row.status));
        if (!*row.status)
            QTest::keyClick(e->Status->lineEdit(), Qt::Key_Backspace);
        e->priority->lineEdit()->selectAll();
        typeText(e->priority->lineEdit(), QString::fromUtf8(row.priority));
        if (!*row.priority)
            QTest::keyClick(e->priority->lineEdit(), Qt::Key_Backspace);
        e->BitBtn1Click();
        ASSERT_FALSE(m_stored.empty());
        EXPECT_EQ(m_db.rows().back().Status, row.storedStatus) << row.status;
        EXPECT_EQ(m_db.rows().back().priority, row.storedPriority) << row.priority;
    }
}

TEST_F(PlanEditor, StoredPlanChangesTextStatusAndPriorityOnly)
{
    const PlanRecord stored = PlanDatabase::store(QStringLiteral("Report"), 2024, 3, 8, 9, 0, 1, 3);
    ASSERT_EQ(stored.ID, 1);
    auto e = storedPlanEditor(stored);
    EXPECT_EQ(S(e->Content->toPlainText()), "Report");
    EXPECT_EQ(e->BeginDate->date(), QDate(2024, 3, 8));
    EXPECT_EQ(e->dtpTime->time(), QTime(9, 0));
    EXPECT_FALSE(e->BeginDate->isEnabled());
    EXPECT_FALSE(e->dtpTime->isEnabled());
    EXPECT_TRUE(e->btDel->isVisibleTo(e.get()));
    EXPECT_EQ(e->Status->selectedIndex(), 1);
    EXPECT_EQ(e->priority->selectedIndex(), 3);

    e->Content->setPlainText(QStringLiteral("Report, final"));
    QTest::keyClick(e->Status, Qt::Key_Down); // in progress -> done, picked from the list
    e->BitBtn1Click();

    const auto rows = m_db.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(S(rows[0].Title), "Report, final");
    EXPECT_EQ(rows[0].Status, 2);
    EXPECT_EQ(rows[0].priority, 3); // the list untouched keeps the stored priority
    EXPECT_DOUBLE_EQ(rows[0].BeginDate, stored.BeginDate);
    ASSERT_EQ(m_stored.size(), 1u);
    EXPECT_EQ(m_stored[0].EntryMark, -2);
    EXPECT_EQ(m_stored[0].ID, 1);
    EXPECT_EQ(m_stored[0].Status, 2);
    EXPECT_FALSE(e->isVisible());
}

TEST_F(PlanEditor, StoredPlanWithoutPriorityKeepsNone)
{
    const PlanRecord stored = PlanDatabase::store(QStringLiteral("x"), 2024, 3, 8, 9, 0, 0, -1);
    auto e = storedPlanEditor(stored);
    EXPECT_EQ(e->priority->selectedIndex(), -1);
    e->BitBtn1Click();
    EXPECT_EQ(m_db.rows().at(0).priority, -1);
}

TEST_F(PlanEditor, TwoEditorsOnOnePlanTheLastSaveWins)
{
    const PlanRecord stored = PlanDatabase::store(QStringLiteral("Call"), 2024, 3, 8, 9, 0);
    auto first = storedPlanEditor(stored);
    auto second = storedPlanEditor(stored);
    first->Content->setPlainText(QStringLiteral("Call Ann"));
    second->Content->setPlainText(QStringLiteral("Call Bob"));
    QTest::keyClick(second->Status, Qt::Key_Down);
    first->BitBtn1Click();
    EXPECT_EQ(S(m_db.rows().at(0).Title), "Call Ann");
    second->BitBtn1Click();
    const auto rows = m_db.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(S(rows[0].Title), "Call Bob");
    EXPECT_EQ(rows[0].Status, 1);
    ASSERT_EQ(m_stored.size(), 2u);
    EXPECT_EQ(S(m_stored.back().Title), "Call Bob");
}

TEST_F(PlanEditor, DeleteAsksNothing)
{
    const PlanRecord keep = PlanDatabase::store(QStringLiteral("keep"), 2024, 3, 8, 9, 0);
    const PlanRecord gone = PlanDatabase::store(QStringLiteral("gone"), 2024, 3, 8, 10, 0);
    auto e = storedPlanEditor(gone);
    e->btDelClick();
    const auto rows = m_db.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, keep.ID);
    ASSERT_EQ(m_deleted.size(), 1u);
    EXPECT_EQ(m_deleted[0].ID, gone.ID);
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(e->result(), TFPlan::ResultNo);
}

TEST_F(PlanEditor, UnreachableTableKeepsTheEditorAndWhatWasTyped)
{
    const PlanRecord stored = PlanDatabase::store(QStringLiteral("stored"), 2024, 3, 8, 9, 0);
    auto added = newPlanEditor(2024, 3, 9);
    added->Content->setPlainText(QStringLiteral("typed"));
    auto changed = storedPlanEditor(stored);
    changed->Content->setPlainText(QStringLiteral("changed"));
    auto deleted = storedPlanEditor(stored);
    m_db.cutOff();

    added->BitBtn1Click();
    changed->BitBtn1Click();
    deleted->btDelClick();
    const QString text32 = QString::fromStdString(Text(kTextBaseSimplifiedChinese, 32));
    EXPECT_EQ(m_messages, QStringList({text32, text32, text32}));
    EXPECT_TRUE(m_stored.empty());
    EXPECT_TRUE(m_deleted.empty());
    for (TFPlan *e : {added.get(), changed.get(), deleted.get()}) {
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(e->BitBtn1->isEnabled());
    }
    EXPECT_EQ(S(added->Content->toPlainText()), "typed");
    EXPECT_EQ(added->Record.ID, -1);
    EXPECT_EQ(S(changed->Content->toPlainText()), "changed");

    // Once the table is back, the same editors store what they hold.
    m_db.reconnect();
    added->BitBtn1Click();
    changed->BitBtn1Click();
    const auto rows = m_db.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(S(rows[0].Title), "changed");
    EXPECT_EQ(S(rows[1].Title), "typed");
    EXPECT_FALSE(added->isVisible());
}

TEST_F(PlanEditor, DatabaseErrorIsShownAndTheEditorStaysUsable)
{
    const PlanRecord stored = PlanDatabase::store(QStringLiteral("stored"), 2024, 3, 8, 9, 0);
    {
        auto conn = OpenDataConnection();
        DataSet drop(*conn);
        drop.setCommandText(QStringLiteral("alter table TPlan rename to TPlanGone"));
        drop.execSql();
    }
    auto added = newPlanEditor(2024, 3, 9);
    added->Content->setPlainText(QStringLiteral("typed"));
    auto deleted = storedPlanEditor(stored);
    // The OK handler runs behind the error boundary: the error is shown, not thrown
    // through the button's signal.
    EXPECT_NO_THROW(added->BitBtn1Click());
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors.front().contains(QLatin1String("TPlan"), Qt::CaseInsensitive)) << S(m_errors.front());
    EXPECT_TRUE(added->BitBtn1->isEnabled());
    EXPECT_TRUE(added->isVisible());
    EXPECT_EQ(S(added->Content->toPlainText()), "typed");
    // A delete that failed in the database leaves the entry and says so.
    deleted->btDelClick();
    EXPECT_TRUE(deleted->isVisible());
    EXPECT_TRUE(m_deleted.empty());
    EXPECT_EQ(m_messages.size(), 1);
}

TEST_F(PlanEditor, ModalRunEndsOnlyWhenThePlanIsStored)
{
    auto e = editor();
    e->BeginDate->setDate(QDate(2024, 3, 9));
    m_db.cutOff();
    int okPresses = 0;
    QTimer::singleShot(0, e.get(), [&] {
        e->Content->setPlainText(QStringLiteral("typed while modal"));
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
        ++okPresses;
        EXPECT_TRUE(e->isVisible()); // still running after text 32
        m_db.reconnect();
        QTest::mouseClick(e->BitBtn1, Qt::LeftButton);
        ++okPresses;
    });
    EXPECT_EQ(e->exec(), QDialog::Accepted);
    EXPECT_EQ(okPresses, 2);
    EXPECT_EQ(m_messages.size(), 1);
    ASSERT_EQ(m_db.rows().size(), 1u);
    EXPECT_EQ(S(m_db.rows()[0].Title), "typed while modal");
}

TEST_F(PlanEditor, StoredPlanClosesItsEditorEvenWhenShowingItFails)
{
    auto e = newPlanEditor(2024, 3, 9);
    e->Links.planStored = [](const PlanRecord &) { throw AppError(QStringLiteral("month not loaded")); };
    e->Content->setPlainText(QStringLiteral("stored"));
    EXPECT_NO_THROW(e->BitBtn1Click());
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("month not loaded.")});
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(m_db.rows().size(), 1u);
}

// The keyboard of the editor.

namespace {

// The focus after pressing Tab (or Shift+Tab) where the focus is.
QWidget *tabFrom(QWidget *w, bool back = false)
{
    QTest::keyClick(w, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

} // namespace

TEST_F(PlanEditor, KeyboardFocusStartsInTheTextAndTabsInReadingOrder)
{
    const PlanRecord p = PlanDatabase::store(QStringLiteral("Dentist"), 2024, 3, 5, 9, 0);
    auto e = storedPlanEditor(p);
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    EXPECT_EQ(QApplication::focusWidget(), e->Content);
    // Typing goes to the end of the text.
    typeText(e->Content, QStringLiteral("!"));
    EXPECT_EQ(e->Content->toPlainText(), QStringLiteral("Dentist!"));

    // A stored plan's date and time cannot be changed, so Tab passes them by.
    // The repeat choice follows priority.
    const std::vector<QWidget *> expected = {e->Status, e->priority, e->Repeat->Kind, e->BitBtn1, e->btDel, e->Content};
    QWidget *at = e->Content;
    for (QWidget *next : expected) {
        at = tabFrom(at);
        EXPECT_EQ(at, next) << S(at ? at->objectName() : QStringLiteral("none"));
    }
    // Tab left the text without a tab character; Ctrl+Tab puts one in.
    EXPECT_EQ(e->Content->toPlainText(), QStringLiteral("Dentist!"));
    QTest::keyClick(e->Content, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(e->Content->toPlainText(), QStringLiteral("Dentist!\t"));
    EXPECT_EQ(QApplication::focusWidget(), e->Content);
    EXPECT_EQ(tabFrom(e->Content, true), e->btDel);
}

TEST_F(PlanEditor, KeyboardNewPlanTabsThroughDateAndTime)
{
    auto e = newPlanEditor(2024, 3, 5);
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    EXPECT_EQ(QApplication::focusWidget(), e->Content);
    // Delete is hidden for a new plan: OK ends the round.
    const std::vector<QWidget *> expected = {e->BeginDate, e->dtpTime, e->Status,      e->priority,
                                             e->Repeat->Kind, e->BitBtn1, e->Content};
    QWidget *at = e->Content;
    for (QWidget *next : expected) {
        at = tabFrom(at);
        // The pickers hand the focus to their line edit's owner.
        EXPECT_EQ(at, next) << S(at ? at->objectName() : QStringLiteral("none"));
    }
}

TEST_F(PlanEditor, KeyboardCtrlEnterStoresFromTheTextAndEnterFromAField)
{
    {
        auto e = newPlanEditor(2024, 3, 5);
        e->dtpTime->setTime(QTime(8, 0, 0));
        typeText(e->Content, QStringLiteral("Line one"));
        // Enter in the text starts a new line, Ctrl+Enter is OK.
        QTest::keyClick(e->Content, Qt::Key_Return);
        typeText(e->Content, QStringLiteral("two"));
        EXPECT_TRUE(m_db.rows().empty());
        QTest::keyClick(e->Content, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(m_db.rows().size(), 1u);
        EXPECT_EQ(S(m_db.rows()[0].Title), "Line one\ntwo");
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_FALSE(e->isVisible());
    }
    {
        // Enter in a field (the date picker) presses the default button, OK.
        auto e = newPlanEditor(2024, 3, 6);
        e->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
        e->Content->setPlainText(QStringLiteral("From the date"));
        e->BeginDate->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(m_db.rows().size(), 2u);
        EXPECT_EQ(S(m_db.rows()[1].Title), "From the date");
        EXPECT_TRUE(e->BitBtn1->isDefault());
        EXPECT_FALSE(e->btDel->autoDefault()); // Enter never deletes
    }
}

TEST_F(PlanEditor, KeyboardEscapeCancelsAndAsksOnlyWhenSomethingChanged)
{
    QStringList questions;
    bool answer = false;
    m_services.question = [&](QWidget *, const QString &text) {
        questions << text;
        return answer;
    };
    const PlanRecord p = PlanDatabase::store(QStringLiteral("Dentist"), 2024, 3, 5, 9, 0);
    {
        // Nothing changed: Escape closes at once.
        auto e = storedPlanEditor(p);
        QTest::keyClick(e->Content, Qt::Key_Escape);
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(e->result(), QDialog::Rejected);
    }
    {
        auto e = storedPlanEditor(p);
        typeText(e->Content, QStringLiteral("x"));
        // Asked, answered No: the editor stays with what was typed.
        QTest::keyClick(e->Content, Qt::Key_Escape);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(S(questions[0]), Text(e->TextBase, TextId::DiscardTypingQuestion));
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->Content->toPlainText(), QStringLiteral("Dentistx"));
        // A changed status counts as well; answered Yes, it closes and stores nothing.
        answer = true;
        QTest::keyClick(e->Status, Qt::Key_Escape);
        EXPECT_EQ(questions.size(), 2);
        EXPECT_FALSE(e->isVisible());
        ASSERT_EQ(m_db.rows().size(), 1u);
        EXPECT_EQ(S(m_db.rows()[0].Title), "Dentist");
    }
}

TEST_F(PlanEditor, AccessibleNamesInTheEditorsLanguage)
{
    for (int base : {kTextBaseSimplifiedChinese, kTextBaseEnglish, kTextBaseTraditionalChinese, kTextBaseJapanese}) {
        auto e = editor();
        e->TextBase = base;
        e->show();
        const std::pair<QWidget *, TextId> named[] = {
            {e->Content, TextId::Content}, {e->BeginDate, TextId::Date}, {e->dtpTime, TextId::Time},
            {e->Status, TextId::Status},   {e->priority, TextId::Priority}, {e->BitBtn1, TextId::Ok},
        };
        for (const auto &[w, id] : named) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            if (qobject_cast<QComboBox *>(w)) {
                // On Linux Qt names a drop-down list by its value and tells its label
                // through a relation, which screen readers read with it.
                QStringList labels;
                for (const auto &[other, relation] : a->relations(QAccessible::Label))
                    labels << other->text(QAccessible::Name);
                EXPECT_EQ(labels, QStringList{UiText(base, id)}) << base << " " << S(w->objectName());
            } else {
                EXPECT_EQ(S(a->text(QAccessible::Name)), Text(base, id)) << base << " " << S(w->objectName());
            }
            EXPECT_FALSE(a->text(QAccessible::Description).isEmpty()) << base << " " << S(w->objectName());
        }
    }
}
