// The iCalendar flows of the menu and the task list with a real SQLite file: the
// user's answers (files, the days dialog, the summary) come from handlers, the
// dialogs themselves are the real ones, checked as they are shown.
#include "exchange/icsdocument.h"
#include "exchange/planuid.h"
#include "forms/errorbox.h"
#include "forms/icsflow.h"
#include "forms/queryflow.h"
#include "forms/services.h"
#include "forms/tfimportrange.h"
#include "forms/tfimportsummary.h"
#include "forms/tfplanprint.h"
#include "forms/userchoices.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "tests/forms/test_tfplan_db.h"
#include "tests/forms/shownwords.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vostrel;
using vostrel::testing::PlanDatabase;

namespace {

class IcsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_services.errorBox = [this](const QString &m) { m_errors << m; };
        m_services.messageBox = [this](const QString &m) { m_messages << m; };
        m_services.chooseFile = [this](QWidget *, const FileChoice &c, bool save) {
            m_choices.push_back(c);
            m_saves.push_back(save);
            return m_answer;
        };
        m_services.runDialog = [this](QDialog &d) { return runDialog(d); };
    }

    // Shows the dialog as the modal run would, records what it shows, and answers.
    int runDialog(QDialog &d)
    {
        d.show();
        if (auto *range = qobject_cast<TFImportRange *>(&d)) {
            m_rangeShown = true;
            if (m_range)
                range->setRange(*m_range);
            m_rangeOk = range->Button1->isEnabled();
            d.hide();
            return m_acceptRange ? QDialog::Accepted : QDialog::Rejected;
        }
        if (auto *summary = qobject_cast<TFImportSummary *>(&d)) {
            m_summary = {summary->lNew->text(), summary->lUpdated->text(), summary->lSkipped->text()};
            m_importEnabled = summary->btImport->isEnabled();
            m_skippedRows = summary->LVSkipped->topLevelItemCount();
            if (m_skippedRows > 0)
                m_firstReason = summary->LVSkipped->topLevelItem(0)->text(2);
            d.hide();
            return m_acceptSummary ? QDialog::Accepted : QDialog::Rejected;
        }
        ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
        return QDialog::Rejected;
    }

    QString file(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("in-%1.ics").arg(++m_files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    PlanDatabase m_db;
    QTemporaryDir m_dir;
    int m_files = 0;
    QStringList m_errors, m_messages;
    Services m_services;
    std::vector<FileChoice> m_choices;
    std::vector<bool> m_saves;
    QString m_answer;
    std::optional<OccurrenceRange> m_range;
    bool m_acceptRange = true, m_acceptSummary = true;
    bool m_rangeShown = false, m_rangeOk = false, m_importEnabled = false;
    QStringList m_summary;
    int m_skippedRows = 0;
    QString m_firstReason;
};

const QByteArray kMixed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//T//T//EN\r\n"
                          "BEGIN:VTODO\r\nUID:a@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240305T090000\r\n"
                          "SUMMARY:write\r\nPRIORITY:1\r\nEND:VTODO\r\n"
                          "BEGIN:VEVENT\r\nUID:b@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240306T090000\r\n"
                          "STATUS:CANCELLED\r\nSUMMARY:party\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nUID:c@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240304\r\n"
                          "RRULE:FREQ=DAILY;COUNT=3;BYMONTH=3\r\nSUMMARY:daily\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

} // namespace

TEST_F(IcsFlow, ImportAsksTheDaysShowsTheSummaryAndStoresOnImport)
{
    m_answer = file(kMixed);
    m_range = OccurrenceRange{EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 31)};
    ASSERT_TRUE(RunIcsImport(nullptr, kTextBaseEnglish, {}, m_services));
    ASSERT_EQ(m_saves, std::vector<bool>{false});
    EXPECT_TRUE(m_choices[0].filter.contains(QStringLiteral("*.ics")));
    EXPECT_EQ(m_choices[0].caption, QStringLiteral("Import iCalendar file"));
    EXPECT_TRUE(m_rangeShown);
    EXPECT_TRUE(m_rangeOk);
    // The daily item from 4 March: 5 and 6 March lie in the days given. (BYMONTH keeps
    // it from becoming one repeating plan, as a plain daily rule would.)
    EXPECT_EQ(m_summary, (QStringList{"New: 3", "Updated: 0", "Skipped: 1"}));
    EXPECT_TRUE(m_importEnabled);
    EXPECT_EQ(m_skippedRows, 1);
    EXPECT_EQ(m_firstReason, QStringLiteral("cancelled"));
    const std::vector<PlanRecord> rows = m_db.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Title.text(), QStringLiteral("write"));
    EXPECT_EQ(rows[0].priority, 3);
    EXPECT_TRUE(m_errors.isEmpty());

    // The same file again: nothing to store, Import cannot be pressed.
    m_acceptSummary = false;
    EXPECT_FALSE(RunIcsImport(nullptr, kTextBaseEnglish, {}, m_services));
    EXPECT_EQ(m_summary, (QStringList{"New: 0", "Updated: 0", "Skipped: 4"}));
    EXPECT_FALSE(m_importEnabled);
}

TEST_F(IcsFlow, CancelAnywhereStoresNothing)
{
    m_answer = QString(); // the file dialog cancelled
    EXPECT_FALSE(RunIcsImport(nullptr, kTextBaseEnglish, {}, m_services));
    EXPECT_FALSE(m_rangeShown);

    m_answer = file(kMixed);
    m_acceptRange = false;
    EXPECT_FALSE(RunIcsImport(nullptr, kTextBaseEnglish, {}, m_services));
    EXPECT_TRUE(m_summary.isEmpty());

    m_acceptRange = true;
    m_acceptSummary = false;
    EXPECT_FALSE(RunIcsImport(nullptr, kTextBaseEnglish, {}, m_services));
    EXPECT_FALSE(m_summary.isEmpty());
    EXPECT_TRUE(m_db.rows().empty());
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(IcsFlow, BadFilesAndAMissingDatabaseAreReported)
{
    m_answer = file(QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:cut"));
    EXPECT_FALSE(RunIcsImport(nullptr, kTextBaseSimplifiedChinese, {}, m_services));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("不完整"))) << m_errors[0].toStdString();
    EXPECT_TRUE(m_summary.isEmpty());

    m_answer = file(kMixed);
    m_db.cutOff();
    EXPECT_FALSE(RunIcsImport(nullptr, kTextBaseEnglish, {}, m_services));
    ASSERT_EQ(m_errors.size(), 2);
    EXPECT_EQ(m_errors[1], ErrorBoxText(QString::fromLatin1(kCantConnect)));
    m_db.reconnect();
    EXPECT_TRUE(m_db.rows().empty());
}

TEST_F(IcsFlow, TheTaskListExportsItsQuery)
{
    PlanDatabase::store(QStringLiteral("in range"), 2024, 3, 10, 9, 0, 1, 2);
    PlanDatabase::store(QStringLiteral("other day"), 2024, 3, 20, 9, 0);
    auto *list = new TFPlanPrint(nullptr, m_services);
    list->TextBase = kTextBaseEnglish;
    list->Filter = MakeQueryFilter(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 15), QString(), -1);
    list->show();
    EXPECT_EQ(ShownWords(list->Button2->text()), QStringLiteral("iCalendar"));
    // The two buttons side by side, the banner clear of them.
    EXPECT_EQ(list->Button2->geometry().top(), list->Button1->geometry().top());
    EXPECT_GT(list->Button2->geometry().left(), list->Button1->geometry().right());
    EXPECT_GT(list->Panel2->geometry().left(), list->Button2->geometry().right());

    m_answer = m_dir.filePath(QStringLiteral("out.ics"));
    list->Button2->click();
    ASSERT_EQ(m_saves, std::vector<bool>{true});
    EXPECT_EQ(m_choices[0].defaultSuffix, QStringLiteral("ics"));
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("1 plans exported")});
    QFile out(m_answer);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const IncomingItems back = IcsDocument::Parse(out.readAll()).items({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    ASSERT_EQ(back.plans.size(), 1u);
    EXPECT_EQ(back.plans[0].plan.Title.text(), QStringLiteral("in range"));
    EXPECT_EQ(back.plans[0].plan.Status, 1);
    EXPECT_EQ(back.plans[0].plan.priority, 2);
    list->close();

    // A file that cannot be written says so and leaves nothing.
    m_answer = m_dir.filePath(QStringLiteral("no-such-folder/out.ics"));
    EXPECT_FALSE(RunIcsExport(nullptr, kTextBaseEnglish, MakeQueryFilter(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), QString(), -1), m_services));
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].startsWith(QStringLiteral("Cannot write the file"))) << m_errors[0].toStdString();
}

TEST(ImportDialogs, RangeDialogRefusesBackwardDays)
{
    TFImportRange d;
    d.TextBase = kTextBaseJapanese;
    d.show();
    EXPECT_EQ(ShownWords(d.Button1->text()), QStringLiteral("確定"));
    EXPECT_EQ(ShownWords(d.Button2->text()), QStringLiteral("キャンセル"));
    // From today for twelve months unless changed.
    EXPECT_EQ(d.range().firstDay, DefaultOccurrenceRange(Today()).firstDay);
    EXPECT_EQ(d.range().lastDay, DefaultOccurrenceRange(Today()).lastDay);
    d.setRange({EncodeDate(2024, 5, 1), EncodeDate(2024, 4, 30)});
    EXPECT_FALSE(d.Button1->isEnabled());
    d.DateTimePicker2->setDate(QDate(2024, 5, 1));
    EXPECT_TRUE(d.Button1->isEnabled());
    EXPECT_EQ(d.range().lastDay, EncodeDate(2024, 5, 1));
    // Days outside the years plans may have cannot be chosen.
    d.DateTimePicker1->setDate(QDate(1850, 1, 1));
    EXPECT_EQ(d.DateTimePicker1->date(), QDate(1900, 1, 1));
}

TEST_F(IcsFlow, AListOfGivenPlansExportsThoseOnly)
{
    const PlanRecord given = PlanDatabase::store(QStringLiteral("given"), 2024, 3, 10, 9, 0);
    PlanDatabase::store(QStringLiteral("same range"), 2024, 3, 10, 10, 0);
    const PlanRecord alsoGiven = PlanDatabase::store(QStringLiteral("also given"), 2024, 3, 10, 11, 0);
    QPointer<TFPlanPrint> list = OpenPlanList({given, alsoGiven}, QString(), kTextBaseEnglish, {}, m_services);
    ASSERT_FALSE(list.isNull());
    ASSERT_EQ(list->LVUsers->topLevelItemCount(), 2);

    m_answer = m_dir.filePath(QStringLiteral("given.ics"));
    list->Button2->click();
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("2 plans exported")});
    QFile out(m_answer);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const IncomingItems back = IcsDocument::Parse(out.readAll()).items({EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)});
    QStringList titles;
    for (const auto &item : back.plans)
        titles << item.plan.Title.text();
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("also given"), QStringLiteral("given")}));
    EXPECT_TRUE(m_errors.isEmpty());
    delete list;
}

TEST(ImportDialogs, SummaryHidesAnEmptyListAndNamesEachReason)
{
    TFImportSummary d;
    d.TextBase = kTextBaseTraditionalChinese;
    d.Plan.inserts.resize(2);
    d.show();
    EXPECT_EQ(d.lNew->text(), QStringLiteral("新增: 2"));
    EXPECT_EQ(ShownWords(d.btImport->text()), QStringLiteral("匯入"));
    EXPECT_FALSE(d.LVSkipped->isVisible());
    EXPECT_TRUE(d.btImport->isEnabled());
    d.hide();
    d.Plan.skipped.push_back({QStringLiteral("x"), -1, SkipReason::UnknownZone, QStringLiteral("Mars/Olympus")});
    d.Plan.skipped.push_back({QStringLiteral("y"), EncodeDate(2024, 3, 5), SkipReason::TooManyRepeats, QStringLiteral("1000")});
    d.show();
    ASSERT_TRUE(d.LVSkipped->isVisible());
    ASSERT_EQ(d.LVSkipped->topLevelItemCount(), 2);
    EXPECT_EQ(d.LVSkipped->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(d.LVSkipped->topLevelItem(0)->text(2), QStringLiteral("未知的時區 Mars/Olympus"));
    EXPECT_EQ(d.LVSkipped->topLevelItem(1)->text(2), QStringLiteral("在所選日期內重複超過 1000 次"));
    EXPECT_FALSE(d.LVSkipped->topLevelItem(1)->text(0).isEmpty());
    EXPECT_EQ(d.lSkipped->text(), QStringLiteral("略過: 2"));
}
