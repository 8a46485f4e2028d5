// The entries of a cell as they reach the screen: status colours, today's caption,
// the highlight of a selected node, read back pixel by pixel.
#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/entrydelegate.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// Colours chosen apart from the delegate's status colours, so a pixel of one of these is known to
// come from the list or the highlight.
const QColor kBackground(0x10, 0x20, 0x40);
const QColor kCellText(0x30, 0xC0, 0x30);
const QColor kHighlight(0x80, 0x00, 0x80);
const QColor kHighlightText(0xC8, 0xC8, 0xC8);

// Builds a tree item with the given text, node state and image index, and adds it under the parent
// when one is given.
QTreeWidgetItem *node(QTreeWidgetItem *parent, const QString &text, int state, int image)
{
    auto *n = new QTreeWidgetItem(QStringList{text});
    SetNodeStateIndex(n, state);
    SetNodeImageIndex(n, image);
    if (parent)
        parent->addChild(n);
    return n;
}

class EntryDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = std::make_unique<QWidget>();
        m_host->resize(300, 200);
        m_tree = new CellTree(3, m_host.get());
        m_tree->setGeometry(0, 0, 300, 200);
        m_tree->setColors(kBackground, kCellText);
        QPalette pal = m_tree->palette();
        pal.setColor(QPalette::Highlight, kHighlight);
        pal.setColor(QPalette::HighlightedText, kHighlightText);
        m_tree->setPalette(pal);
        // A fixed font and size keep the row heights and caption widths measured below the same on
        // every run.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(12);
        m_tree->setFont(font);
        // The delegate calls this lambda to get m_state, so changes made to m_state after setup,
        // as in ColoursFollowTheSettings, still reach the drawing.
        m_delegate = new EntryDelegate([this] { return m_state; }, m_tree);
        m_tree->setItemDelegate(m_delegate);
        m_state.TextBase = 20000; // English: text 46 is "Today"
    }

    // Showing the host and processing events lays out and paints the tree; RGB32 drops alpha, so
    // rgb() comparisons are exact.
    QImage shot()
    {
        m_host->show();
        QApplication::processEvents();
        return m_tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels of exactly this colour within a node's row.
    int count(const QImage &image, QTreeWidgetItem *item, const QColor &color)
    {
        // Only rows of the item's own height are scanned, across the whole image width.
        const QRect row = m_tree->visualItemRect(item);
        int n = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == color.rgb();
        return n;
    }
    // The longest horizontal run of this colour within a node's row.
    int longestRun(const QImage &image, QTreeWidgetItem *item, const QColor &color)
    {
        const QRect row = m_tree->visualItemRect(item);
        int best = 0;
        for (int y = row.top(); y <= row.bottom(); ++y) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = image.pixelColor(x, y).rgb() == color.rgb() ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    }

    std::unique_ptr<QWidget> m_host;
    CellTree *m_tree = nullptr;
    EntryDelegate *m_delegate = nullptr;
    EntryPaintState m_state;
};

} // namespace

TEST_F(EntryDrawing, StatusColoursWithTheDefaults)
{
    // A day node with state kDayNodeState and image 0, holding entries for each of the three
    // statuses.
    QTreeWidgetItem *day = node(nullptr, QStringLiteral("3"), kDayNodeState, 0);
    m_tree->addTopLevelItem(day);
    QTreeWidgetItem *todo = node(day, QStringLiteral("Dentist(09:00:00)normal"), kPlanEntryState, kImageToDo);
    QTreeWidgetItem *doing = node(day, QStringLiteral("Report(10:00:00)"), kPlanEntryState, kImageInProgress);
    QTreeWidgetItem *done = node(day, QStringLiteral("Call(11:00:00)"), kPlanEntryState, kImageDone);
    day->setExpanded(true);
    const QImage image = shot();

    // Windows colour values 0x00BBGGRR: red 0x0000FF, yellow 0x00FFFF, white less one 0xFFFFFE.
    const QColor red(0xFF, 0, 0), yellow(0xFF, 0xFF, 0), nearWhite(0xFE, 0xFF, 0xFF), white(0xFF, 0xFF, 0xFF);
    // More than 10 pixels leaves room for antialiased glyph edges; a count of 0 proves the other
    // status colour is not used.
    EXPECT_GT(count(image, todo, red), 10);
    EXPECT_EQ(count(image, todo, yellow), 0);
    EXPECT_GT(count(image, doing, yellow), 10);
    EXPECT_EQ(count(image, doing, red), 0);
    // Done entries use 0xFFFFFE, so pure white must not appear at all.
    EXPECT_GT(count(image, done, nearWhite), 10);
    EXPECT_EQ(count(image, done, white), 0);
    // Other days' captions: bold, in the list's own text colour.
    EXPECT_GT(count(image, day, kCellText), 10);
    QStyleOptionViewItem option;
    option.font = m_tree->font();
    EXPECT_TRUE(m_delegate->itemFont(option, m_tree->indexFromItem(day)).bold());
    EXPECT_FALSE(m_delegate->itemFont(option, m_tree->indexFromItem(day)).underline());
    EXPECT_FALSE(m_delegate->itemFont(option, m_tree->indexFromItem(todo)).bold());
}

TEST_F(EntryDrawing, ColoursFollowTheSettings)
{
    m_state.WaitColor = 0x00FF00;  // green
    m_state.DoingColor = 0xFF0000; // blue
    // Read as 0x00BBGGRR, 0x000081 is red 0x81, and the check below looks for red 0x80.
    m_state.OverColor = 0x000081;  // drawn as 0x000080
    QTreeWidgetItem *day = node(nullptr, QStringLiteral("3"), kDayNodeState, 0);
    m_tree->addTopLevelItem(day);
    QTreeWidgetItem *todo = node(day, QStringLiteral("a plan to do"), kPlanEntryState, kImageToDo);
    QTreeWidgetItem *doing = node(day, QStringLiteral("a plan in progress"), kPlanEntryState, kImageInProgress);
    QTreeWidgetItem *done = node(day, QStringLiteral("a plan done"), kPlanEntryState, kImageDone);
    day->setExpanded(true);
    const QImage image = shot();
    EXPECT_GT(count(image, todo, QColor(0, 0xFF, 0)), 10);
    EXPECT_GT(count(image, doing, QColor(0, 0, 0xFF)), 10);
    EXPECT_GT(count(image, done, QColor(0x80, 0, 0)), 10);
}

TEST_F(EntryDrawing, TodaysCaptionBoldUnderlinedLargerInTheComplement)
{
    // The caption carrying the Today text marks the node as today's day.
    QTreeWidgetItem *today = node(nullptr, QStringLiteral("3 Today "), kDayNodeState, 0);
    m_tree->addTopLevelItem(today);
    const QImage image = shot();
    // FormColor 0xFF8000 xor 0xFFFFFF = 0x007FFF: red 0xFF, green 0x7F, blue 0.
    const QColor complement(0xFF, 0x7F, 0x00);
    EXPECT_GT(count(image, today, complement), 10);
    EXPECT_EQ(count(image, today, kCellText), 0);
    // The underline: one unbroken stroke under the whole caption.
    QStyleOptionViewItem option;
    option.font = m_tree->font();
    const QFont font = m_delegate->itemFont(option, m_tree->indexFromItem(today));
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    // Today's caption is one point larger than the 12-point font of the list.
    EXPECT_EQ(font.pointSize(), 13);
    // The width is measured without the trailing space; the stroke must span all but 2 pixels of
    // it.
    const int captionWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("3 Today"));
    EXPECT_GE(longestRun(image, today, complement), captionWidth - 2);
}

TEST_F(EntryDrawing, SelectionHighlightKeepsStatusAndTodayColours)
{
    QTreeWidgetItem *day = node(nullptr, QStringLiteral("3"), kDayNodeState, 0);
    m_tree->addTopLevelItem(day);
    QTreeWidgetItem *todo = node(day, QStringLiteral("Dentist(09:00:00)"), kPlanEntryState, kImageToDo);
    day->setExpanded(true);

    todo->setSelected(true);
    QImage image = shot();
    // The highlight fills the selected entry's row, but the entry still shows its to-do red and
    // not the highlighted text colour.
    EXPECT_GT(count(image, todo, kHighlight), 50);
    EXPECT_GT(count(image, todo, QColor(0xFF, 0, 0)), 10);
    EXPECT_EQ(count(image, todo, kHighlightText), 0);

    todo->setSelected(false);
    day->setSelected(true);
    image = shot();
    // A selected ordinary day caption takes the highlighted text colour in place of the list's
    // text colour.
    EXPECT_GT(count(image, day, kHighlight), 20);
    EXPECT_GT(count(image, day, kHighlightText), 5);
    EXPECT_EQ(count(image, day, kCellText), 0);

    // Once the caption says Today, it keeps its complement colour even while selected.
    day->setText(0, QStringLiteral("3 Today "));
    image = shot();
    EXPECT_GT(count(image, day, QColor(0xFF, 0x7F, 0x00)), 10);
    EXPECT_EQ(count(image, day, kHighlightText), 0);
}
