// Repeating plans in the month view, from a real embedded database file: their
// occurrences in the right cells with the repeat mark, each with its own status.
#include "tests/app/monthfixture.h"

#include "app/monthrepeats.h"
#include "storage/planoccurrences.h"
#include "storage/planrepeats.h"

#include <QImage>

#include <algorithm>

using namespace vostrel;
using namespace vostrel::test;

namespace {

constexpr int kEn = 20000;

// March 2024 begins on a Friday (weekday 6), so day d lies in cell 5 + d.
int marchCell(int day) { return 5 + day; }

// Title, status and occurrence day (-1: not repeating) of an entry.
struct Shown {
    QString title;
    int status;
    int occurrenceDay;
    bool operator==(const Shown &o) const
    {
        return title == o.title && status == o.status && occurrenceDay == o.occurrenceDay;
    }
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.title.toStdString() << '/' << s.status << '/' << s.occurrenceDay;
}

class MonthRepeatsTest : public MonthFixture {
protected:
    TFVostrel &startEnglish()
    {
        writeIni(kEn);
        TFVostrel &w = start();
        EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        return w;
    }
    PlanRecord store(PlanRecord r, const RepeatRule &rule)
    {
        r.TheCell = CellOfDay(r.BeginDate);
        InsertPlan(r);
        EXPECT_GT(r.ID, 0);
        EXPECT_TRUE(StoreRepeatRule(r, rule));
        return r;
    }
    std::vector<Shown> shown(int cell) const
    {
        std::vector<Shown> out;
        QTreeWidgetItem *day = dayNode(cell);
        for (int i = 0; day && i < day->childCount(); ++i) {
            const PlanRecord r = NodeRecord(day->child(i));
            out.push_back({r.Title.text(), r.Status, EntryOccurrenceDay(day->child(i))});
        }
        return out;
    }
};


} // namespace

TEST_F(MonthRepeatsTest, OccurrencesShowInTheirCellsMarkedAndWithTheirOwnStatus)
{
    startEnglish();
    // Lunar leap 2-1 of 2023 (2023-03-22) comes back on lunar 2-1 of 2024, 10 March.
    store(plan(2023, 3, 22, QStringLiteral("Birthday"), 2, 1, 8, 0),
                                      {RepeatKind::YearlyLunar, 1, 0, 0, 0});
    // Every Monday from Monday 4 March, four times; the second is deleted and the
    // third marked in progress.
    const PlanRecord gym = store(plan(2024, 3, 4, QStringLiteral("Gym"), 0, 1, 18, 0), {RepeatKind::Weekly, 1, 0, 0, 4});
    const int day11 = static_cast<int>(EncodeDate(2024, 3, 11));
    const int day18 = static_cast<int>(EncodeDate(2024, 3, 18));
    ASSERT_TRUE(StoreOccurrenceChange(gym, {RepeatKind::Weekly, 1, 0, 0, 4}, {day11, true, 0, 0}));
    ASSERT_TRUE(StoreOccurrenceChange(gym, {RepeatKind::Weekly, 1, 0, 0, 4}, {day18, false, 0, 1}));
    // A plain plan on the 10th stays as it was.
    PlanRecord plain = plan(2024, 3, 10, QStringLiteral("Plain"), 0);
    plain.TheCell = marchCell(10);
    InsertPlan(plain);

    showMonth(600, EncodeDate(2024, 3, 1));

    // The birthday's occurrence is to do (its plan row of 2023 is done), marked.
    auto tenth = shown(marchCell(10));
    std::sort(tenth.begin(), tenth.end(), [](const Shown &a, const Shown &b) { return a.title < b.title; });
    EXPECT_EQ(tenth, (std::vector<Shown>{{QStringLiteral("Birthday"), 0, static_cast<int>(EncodeDate(2024, 3, 10))},
                                         {QStringLiteral("Plain"), 0, -1}}));
    // The plan's own row is marked too; the deleted Monday is gone; the 18th has its status.
    EXPECT_EQ(shown(marchCell(4)), (std::vector<Shown>{{QStringLiteral("Gym"), 0, static_cast<int>(EncodeDate(2024, 3, 4))}}));
    EXPECT_TRUE(shown(marchCell(11)).empty());
    EXPECT_EQ(shown(marchCell(18)), (std::vector<Shown>{{QStringLiteral("Gym"), 1, day18}}));
    EXPECT_EQ(shown(marchCell(25)), (std::vector<Shown>{{QStringLiteral("Gym"), 0, static_cast<int>(EncodeDate(2024, 3, 25))}}));
    // The count of four ends the series: nothing in April.
    showMonth(600, EncodeDate(2024, 4, 1));
    for (int cell = 1; cell <= 37; ++cell) {
        for (const Shown &s : shown(cell))
            EXPECT_NE(s.title, QStringLiteral("Gym"));
    }
    // The entry text is that of a plan: title, time, priority word.
    showMonth(600, EncodeDate(2025, 2, 1));
    // Lunar 2-1 of 2025 is 28 February 2025 (February 2025 begins on a Saturday).
    const auto feb28 = shown(7 + 27);
    ASSERT_EQ(feb28.size(), 1u);
    EXPECT_EQ(entries(7 + 27).value(0).left(9), QStringLiteral("Birthday("));
}

TEST_F(MonthRepeatsTest, RepeatMarkIsDrawnBesideTheEntry)
{
    startEnglish();
    // Short texts (priority 0 adds no word), so that neither is cut by the cell.
    PlanRecord plain = plan(2024, 3, 12, QStringLiteral("S"), 0, 0);
    plain.TheCell = marchCell(12);
    InsertPlan(plain);
    store(plan(2024, 3, 5, QStringLiteral("S"), 0, 0), {RepeatKind::Weekly, 1, 0, 0, 0});
    showMonth(1400, EncodeDate(2024, 3, 1));
    // Two entries of the same text in the 12th: the repeating one is wider by its mark.
    QTreeWidgetItem *day = dayNode(marchCell(12));
    ASSERT_EQ(day->childCount(), 2);
    CellTree *tree = m_window->cellTree(marchCell(12));
    const int repeating = EntryOccurrenceDay(day->child(0)) >= 0 ? 0 : 1;
    const QSize hintRepeating = tree->itemDelegate()->sizeHint(QStyleOptionViewItem(), tree->model()->index(repeating, 0, tree->model()->index(0, 0)));
    const QSize hintPlain = tree->itemDelegate()->sizeHint(QStyleOptionViewItem(), tree->model()->index(1 - repeating, 0, tree->model()->index(0, 0)));
    EXPECT_GT(hintRepeating.width(), hintPlain.width());
    // Both entries read the same; the mark, drawn left of the text, pushes the
    // repeating one's text right by its width in the grabbed pixels.
    const QImage image = tree->viewport()->grab().toImage();
    auto lastInkColumn = [&](const QRect &row) {
        const QColor background = image.pixelColor(image.width() - 1, row.center().y());
        int last = -1;
        for (int x = row.left(); x < image.width() - 1; ++x) {
            for (int y = row.top(); y <= row.bottom(); ++y) {
                if (image.pixelColor(x, y) != background) {
                    last = x;
                    break;
                }
            }
        }
        return last;
    };
    const int shift = lastInkColumn(tree->visualItemRect(day->child(repeating)))
        - lastInkColumn(tree->visualItemRect(day->child(1 - repeating)));
    const int ascent = QFontMetrics(tree->font()).ascent();
    EXPECT_GE(shift, ascent / 2);
    EXPECT_LE(shift, ascent + 2);
}
