// The plan editor's repeat choice on a real plan table: a new repeating plan, the
// next three dates, and "this one or all" when one occurrence is changed or deleted.
#include "forms/tfplan.h"

#include "forms/services.h"

#include "forms/occurrencescope.h"
#include "forms/repeatpicker.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "storage/planoccurrences.h"
#include "storage/planrepeats.h"
#include "tests/forms/test_tfplan_db.h"
#include "tests/forms/shownwords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace vostrel;
using vostrel::testing::PlanDatabase;

namespace {

class PlanEditorRepeat : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProcessDateFormats(QLatin1Char('-'));
        m_services.messageBox = [this](const QString &text) { m_messages << text; };
        m_services.occurrenceScope = [this](QWidget *, int, bool deleting) {
            m_asked.push_back(deleting);
            return m_answer;
        };
    }

    std::unique_ptr<TFPlan> editor()
    {
        auto e = std::make_unique<TFPlan>(nullptr, m_services);
        e->TextBase = kTextBaseEnglish;
        e->Links.planStored = [this](const PlanRecord &r) { m_stored.push_back(r); };
        e->Links.planDeleted = [this](const PlanRecord &r) { m_deleted.push_back(r); };
        e->Links.repeatsChanged = [this](DayNumber d) { m_rebuilt.push_back(d); };
        return e;
    }
    // The occurrences of plan `id` in the days, as the month view would show them.
    std::vector<PlanOccurrence> occurrences(int id, DayNumber first, DayNumber last)
    {
        std::vector<PlanOccurrence> out;
        ForEachRepeatingPlan(first, last, [&](const RepeatingPlan &p) {
            if (p.Plan.ID == id)
                out = ExpandRepeatingPlan(p, first, last);
        });
        return out;
    }

    PlanDatabase m_db;
    Services m_services;
    QStringList m_messages;
    std::vector<bool> m_asked;
    OccurrenceScope m_answer = OccurrenceScope::ThisOne;
    std::vector<PlanRecord> m_stored;
    std::vector<PlanRecord> m_deleted;
    std::vector<DayNumber> m_rebuilt;
};

} // namespace

TEST_F(PlanEditorRepeat, NewLunarYearlyPlanShowsItsNextDatesAndStoresItsRule)
{
    auto e = editor();
    e->BeginDate->setDate(QDate(2020, 5, 23)); // lunar leap 4-1 of 2020
    e->show();
    e->dtpTime->setTime(QTime(8, 0));
    e->Content->setPlainText(QStringLiteral("Grandmother"));
    e->Repeat->Kind->setCurrentIndex(int(RepeatKind::YearlyLunar));
    // Lunar 4-1 of 2021, 2022, 2023 (ordinary fourth months).
    EXPECT_EQ(e->Repeat->NextDates->text(), QStringLiteral("Next: 2021-05-12, 2022-05-01, 2023-05-19"));
    EXPECT_TRUE(e->Repeat->NextDates->isVisible());
    e->BitBtn1Click();
    ASSERT_EQ(m_db.rows().size(), 1u);
    RepeatingPlan stored;
    ASSERT_TRUE(ReadRepeatRule(m_db.rows()[0].ID, stored));
    EXPECT_EQ(stored.Rule, (RepeatRule{RepeatKind::YearlyLunar, 1, 0, 0, 0}));
    // The month is shown again rather than one entry placed.
    EXPECT_EQ(m_rebuilt.size(), 1u);
    EXPECT_TRUE(m_stored.empty());
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(PlanEditorRepeat, PickerTextsEndsAndWeekdays)
{
    auto e = editor();
    e->TextBase = kTextBaseJapanese;
    e->BeginDate->setDate(QDate(2024, 10, 1)); // a Tuesday
    e->show();
    EXPECT_EQ(ShownWords(e->Repeat->Label->text()), QStringLiteral("繰り返し"));
    EXPECT_FALSE(e->Repeat->NextDates->isVisible());
    e->Repeat->Kind->setCurrentIndex(int(RepeatKind::Weekly));
    // Weekly starts on the plan's own weekday.
    EXPECT_TRUE(e->Repeat->Days[2]->isChecked());
    EXPECT_EQ(e->Repeat->Days[2]->text(), QStringLiteral("火"));
    e->Repeat->Days[4]->setChecked(true);
    e->Repeat->EndKind->setCurrentIndex(2);
    e->Repeat->EndCount->setValue(3);
    EXPECT_EQ(e->Repeat->rule(), (RepeatRule{RepeatKind::Weekly, 1, 0b0010100, 0, 3}));
    EXPECT_EQ(e->Repeat->NextDates->text(), QStringLiteral("次回: 2024-10-03, 2024-10-08"));
    e->Repeat->EndKind->setCurrentIndex(1);
    e->Repeat->EndDate->setDate(QDate(2024, 10, 2));
    EXPECT_EQ(e->Repeat->NextDates->text(), QStringLiteral("これ以降はありません"));
}

TEST_F(PlanEditorRepeat, ThisOneKeepsItsOwnStatusAndMoveAllChangesThePlan)
{
    const PlanRecord plan = PlanDatabase::store(QStringLiteral("Rent"), 2024, 1, 31, 9, 0);
    const RepeatRule monthly{RepeatKind::Monthly, 1, 0, 0, 0};
    ASSERT_TRUE(StoreRepeatRule(plan, monthly));
    const DayNumber first = EncodeDate(2024, 2, 1), last = EncodeDate(2024, 4, 30);

    // Mark February's (29th) done, this one only.
    auto feb = occurrences(plan.ID, first, last);
    ASSERT_EQ(feb.size(), 3u);
    {
        auto e = editor();
        e->LoadRecord(feb[0].Record);
        e->show();
        EXPECT_TRUE(e->BeginDate->isEnabled()); // a later occurrence can move
        EXPECT_EQ(e->Repeat->Kind->currentIndex(), int(RepeatKind::Monthly));
        e->Status->selectItem(2);
        m_answer = OccurrenceScope::ThisOne;
        e->BitBtn1Click();
    }
    auto after = occurrences(plan.ID, first, last);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].Record.Status, 2);
    EXPECT_EQ(after[1].Record.Status, 0);
    EXPECT_EQ(m_db.rows()[0].Status, 0); // the plan's own row keeps its status

    // Move March's to 1 April 18:30, this one only.
    {
        auto e = editor();
        e->LoadRecord(after[1].Record);
        e->show();
        e->BeginDate->setDate(QDate(2024, 4, 1));
        e->dtpTime->setTime(QTime(18, 30));
        e->BitBtn1Click();
    }
    after = occurrences(plan.ID, first, last);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(DateToStr(after[1].Record.BeginDate), QStringLiteral("2024-04-01"));
    EXPECT_NEAR(after[1].Record.BeginDate, EncodeDateTime({2024, 4, 1}, {18, 30, 0}), 1e-6);
    EXPECT_EQ(DateToStr(after[2].Record.BeginDate), QStringLiteral("2024-04-30"));

    // Change the text from April's, for all: the plan's text and rule change.
    {
        auto e = editor();
        e->LoadRecord(after[2].Record);
        e->show();
        e->Content->setPlainText(QStringLiteral("Rent paid"));
        e->Repeat->EndKind->setCurrentIndex(2);
        e->Repeat->EndCount->setValue(3);
        m_answer = OccurrenceScope::All;
        e->BitBtn1Click();
    }
    EXPECT_EQ(m_db.rows()[0].Title.text(), QStringLiteral("Rent paid"));
    after = occurrences(plan.ID, first, last);
    // Three in all now: January's own, February's and the moved March one.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].Record.Title.text(), QStringLiteral("Rent paid"));
    EXPECT_EQ(m_asked, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m_rebuilt.size(), 3u);
}

TEST_F(PlanEditorRepeat, DeleteAsksThisOneOrAll)
{
    const PlanRecord plan = PlanDatabase::store(QStringLiteral("Gym"), 2024, 3, 4, 18, 0);
    ASSERT_TRUE(StoreRepeatRule(plan, {RepeatKind::Weekly, 1, 0, 0, 0}));
    const DayNumber first = EncodeDate(2024, 3, 5), last = EncodeDate(2024, 3, 31);
    auto occ = occurrences(plan.ID, first, last);
    ASSERT_EQ(occ.size(), 3u);

    // Cancel: nothing happens and the editor stays.
    auto e = editor();
    e->LoadRecord(occ[0].Record);
    e->show();
    m_answer = OccurrenceScope::Cancel;
    e->btDelClick();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(occurrences(plan.ID, first, last).size(), 3u);

    m_answer = OccurrenceScope::ThisOne;
    e->btDelClick();
    EXPECT_FALSE(e->isVisible());
    occ = occurrences(plan.ID, first, last);
    ASSERT_EQ(occ.size(), 2u);
    EXPECT_EQ(DateToStr(occ[0].Record.BeginDate), QStringLiteral("2024-03-18"));
    EXPECT_EQ(m_db.rows().size(), 1u);

    // All: the plan and everything beside it go.
    auto all = editor();
    all->LoadRecord(occ[1].Record);
    all->show();
    m_answer = OccurrenceScope::All;
    all->btDelClick();
    EXPECT_TRUE(m_db.rows().empty());
    RepeatingPlan none;
    EXPECT_FALSE(ReadRepeatRule(plan.ID, none));
    EXPECT_EQ(m_asked, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(m_deleted.empty());
}

TEST_F(PlanEditorRepeat, PlainPlanIsNotAskedAndCanBeginToRepeat)
{
    const PlanRecord plan = PlanDatabase::store(QStringLiteral("Once"), 2024, 2, 29, 7, 0);
    auto e = editor();
    e->LoadRecord(plan);
    e->show();
    EXPECT_FALSE(e->BeginDate->isEnabled());
    EXPECT_EQ(e->Repeat->Kind->currentIndex(), 0);
    e->Repeat->Kind->setCurrentIndex(int(RepeatKind::YearlySolar));
    EXPECT_EQ(e->Repeat->NextDates->text(), QStringLiteral("Next: 2025-02-28, 2026-02-28, 2027-02-28"));
    e->BitBtn1Click();
    EXPECT_TRUE(m_asked.empty());
    RepeatingPlan stored;
    ASSERT_TRUE(ReadRepeatRule(plan.ID, stored));
    EXPECT_EQ(stored.Rule.Kind, RepeatKind::YearlySolar);
}
