// Full screen of one cell, dragging the window, hover hints and the other window
// commands, driven through the window's own event routing with synthetic mouse events.
#include "tests/app/monthfixture.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/imagepanel.h"
#include "app/monthgrid.h"
#include "app/tfvostrel.h"
#include "app/windowdrag.h"
#include "forms/errorbox.h"
#include "i18n/texttable.h"
#include "platform/autostart.h"
#include "settings/registry.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace vostrel;

namespace {

void mouse(QWidget *target, QEvent::Type type, QPoint at,
           Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent ev(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                   buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
}

// A window of the designed size in a private program folder, on 7 March 2024.
class WindowCommandsTest : public test::MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        writeIni(kTextBaseSimplifiedChinese);
        RegWriteString(QStringLiteral("Width"), QStringLiteral("736"));
        RegWriteString(QStringLiteral("Height"), QStringLiteral("580"));
    }

    TFVostrel *shownWindow()
    {
        TFVostrel &w = start();
        w.show();
        QApplication::processEvents();
        return &w;
    }

    // A plan entry under the day node of cell n.
    static QTreeWidgetItem *addEntry(TFVostrel &w, int n, const QString &text)
    {
        QTreeWidgetItem *day = w.cellTree(n)->topLevelItem(0);
        auto *entry = new QTreeWidgetItem(day, QStringList{text});
        SetNodeStateIndex(entry, kPlanEntryState);
        day->setExpanded(true);
        return entry;
    }
};

} // namespace

TEST_F(WindowCommandsTest, WhichPressesStartADrag)
{
    auto w = shownWindow();
    QTreeWidgetItem *entry = addEntry(*w, 10, QStringLiteral("plan"));
    CellTree *tree = w->cellTree(10);
    const QPoint onEntry = tree->visualItemRect(entry).center();
    const QPoint empty(tree->width() / 2, tree->height() - 5);
    ASSERT_EQ(tree->itemAt(empty), nullptr);

    struct Row {
        const char *what;
        QWidget *target;
        QPoint at;
        bool allowMoving; // N16
        bool drags;
        Qt::MouseButton button = Qt::LeftButton;
    };
    const Row rows[] = {
        {"header, moving off", w->header(3), QPoint(5, 5), false, true},
        {"header, moving on", w->header(3), QPoint(5, 5), true, true},
        {"top strip", w->pTop, QPoint(730, 2), false, true},
        {"bottom panel", w->suiImagePanelHint, QPoint(300, 60), false, true},
        {"empty list space, moving on", tree->viewport(), empty, true, false},
        {"entry, moving off", tree->viewport(), onEntry, false, false},
        {"entry, moving on", tree->viewport(), onEntry, true, true},
        {"right button on a header", w->header(1), QPoint(5, 5), false, true, Qt::RightButton},
    };
    for (const Row &r : rows) {
        w->drag().end();
        w->Timer1->stop();
        w->N16->setChecked(r.allowMoving);
        mouse(r.target, QEvent::MouseButtonPress, r.at, r.button);
        EXPECT_EQ(w->drag().active(), r.drags) << r.what;
        EXPECT_EQ(w->Timer1->isActive(), r.drags) << r.what;
        if (r.drags) {
            EXPECT_EQ(w->drag().start().x(), r.at.x()) << r.what;
            EXPECT_EQ(w->drag().start().y(), r.at.y()) << r.what;
        }
        mouse(r.target, QEvent::MouseButtonRelease, r.at);
        EXPECT_FALSE(w->drag().active()) << r.what;
    }
}

TEST_F(WindowCommandsTest, DraggingMovesTheWindowAndStoresThePlaceOnRelease)
{
    auto w = shownWindow();
    const QPoint start = w->pos();
    QWidget *header = w->header(2);
    mouse(header, QEvent::MouseButtonPress, QPoint(10, 10));
    mouse(header, QEvent::MouseMove, QPoint(30, 25));
    EXPECT_EQ(w->pos(), start + QPoint(20, 15));
    EXPECT_TRUE(RegReadString(QStringLiteral("Top")).isEmpty()) << "nothing stored while moving";
    mouse(header, QEvent::MouseMove, QPoint(5, 40));
    EXPECT_EQ(w->pos(), start + QPoint(15, 45));
    mouse(header, QEvent::MouseButtonRelease, QPoint(5, 40));
    EXPECT_FALSE(w->drag().active());
    EXPECT_EQ(RegReadString(QStringLiteral("Top")), QString::number(start.y() + 45));
    EXPECT_EQ(RegReadString(QStringLiteral("Left")), QString::number(start.x() + 15));

    // Moving after the release does not drag.
    mouse(header, QEvent::MouseMove, QPoint(50, 50));
    EXPECT_EQ(w->pos(), start + QPoint(15, 45));
}

TEST_F(WindowCommandsTest, TheTimerEndsAHeldDragWithoutStoring)
{
    auto w = shownWindow();
    const QPoint start = w->pos();
    QWidget *header = w->header(4);
    mouse(header, QEvent::MouseButtonPress, QPoint(10, 10));
    ASSERT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 5000);
    // The 5000 ms run out: the timer's tick, delivered through its signal.
    ASSERT_TRUE(QMetaObject::invokeMethod(w->Timer1, "timeout"));
    EXPECT_FALSE(w->drag().active());
    EXPECT_FALSE(w->Timer1->isActive());
    mouse(header, QEvent::MouseMove, QPoint(60, 70));
    EXPECT_EQ(w->pos(), start) << "the window stops following";
    mouse(header, QEvent::MouseButtonRelease, QPoint(60, 70));
    EXPECT_TRUE(RegReadString(QStringLiteral("Top")).isEmpty());
    EXPECT_TRUE(RegReadString(QStringLiteral("Left")).isEmpty());
}

TEST_F(WindowCommandsTest, ASecondPressDoesNotRestartTheTimer)
{
    auto w = shownWindow();
    QWidget *header = w->header(1);
    mouse(header, QEvent::MouseButtonPress, QPoint(3, 3));
    mouse(header, QEvent::MouseButtonRelease, QPoint(3, 3));
    EXPECT_TRUE(w->Timer1->isActive()) << "a release leaves the timer running";
    QTest::qWait(120);
    mouse(header, QEvent::MouseButtonPress, QPoint(3, 3));
    // Restarted it would have its whole 5000 ms again; it has at most 5000 - 120 left.
    EXPECT_LE(w->Timer1->remainingTime(), 4880);
    EXPECT_TRUE(w->drag().active());

    // Switching moving by entries on or off ends a drag too.
    w->N16Click();
    EXPECT_FALSE(w->drag().active());
    EXPECT_TRUE(w->N16->isChecked());
}

TEST_F(WindowCommandsTest, FullScreenOfOneCellAndBack)
{
    auto w = shownWindow();
    w->grid().setFullScreenCell(w->cellTree(17), w->cellPanel(17));
    const QRect cellGeometry = w->cellTree(17)->geometry();

    w->N13Click();
    EXPECT_TRUE(w->N13->isChecked());
    EXPECT_TRUE(w->N16->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AllScreen")), QStringLiteral("1"));
    CellTree *tree = w->cellTree(17);
    EXPECT_EQ(tree->parentWidget(), w->suiImagePanelMain);
    EXPECT_TRUE(tree->isVisible());
    // Fills the window above the bottom label, which stays along the bottom edge.
    EXPECT_EQ(tree->geometry(), QRect(0, 0, 736, 580 - w->Label2->height()));
    EXPECT_TRUE(w->Label2->isVisible());
    EXPECT_EQ(w->Label2->geometry().bottom(), 579);
    EXPECT_FALSE(w->pTop->isVisible());
    EXPECT_FALSE(w->suiImagePanelHint->isVisible());
    for (int n : {1, 17, 37}) {
        EXPECT_FALSE(w->cellPanel(n)->isVisible()) << n;
        if (n != 17) {
            EXPECT_FALSE(w->cellTree(n)->isVisible()) << n;
        }
    }
    EXPECT_FALSE(w->lAdd->isHidden()) << "labels keep their own visibility";

    w->N13Click();
    EXPECT_FALSE(w->N13->isChecked());
    EXPECT_FALSE(w->N16->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AllScreen")), QStringLiteral("0"));
    EXPECT_EQ(tree->parentWidget(), w->cellPanel(17));
    EXPECT_EQ(tree->geometry(), cellGeometry);
    for (int n : {1, 17, 37}) {
        EXPECT_TRUE(w->cellPanel(n)->isVisible()) << n;
        EXPECT_TRUE(w->cellTree(n)->isVisible()) << n;
    }
    EXPECT_TRUE(w->pTop->isVisible());
    EXPECT_TRUE(w->header(7)->isVisible());
    EXPECT_TRUE(w->suiImagePanelHint->isVisible());
    // The parts a list is made of keep their state: no header row, no scroll bars.
    EXPECT_TRUE(w->cellTree(1)->header()->isHidden());
    EXPECT_FALSE(w->cellTree(1)->verticalScrollBar()->isVisible());
}

TEST_F(WindowCommandsTest, FullScreenWithoutACellChangesOnlyTheMark)
{
    auto w = shownWindow();
    // Start-up made today's cell the full-screen cell; here there is none.
    w->grid().setFullScreenCell(nullptr, nullptr);
    w->N13Click();
    EXPECT_TRUE(w->N13->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AllScreen")), QStringLiteral("1"));
    EXPECT_TRUE(w->pTop->isVisible());
    EXPECT_EQ(w->cellTree(1)->parentWidget(), w->cellPanel(1));
    w->N7Click();
    EXPECT_TRUE(w->N7->isChecked());
}

TEST_F(WindowCommandsTest, FullScreenIsRestoredAtStartUp)
{
    RegWriteString(QStringLiteral("AllScreen"), QStringLiteral("1"));
    TFVostrel *w = shownWindow();
    // Today, 7 March 2024, lies in cell 12: March 2024 begins on a Friday.
    ASSERT_EQ(w->grid().fullScreenTree(), w->cellTree(12));
    EXPECT_EQ(w->cellTree(12)->parentWidget(), w->suiImagePanelMain);
    EXPECT_EQ(w->cellTree(12)->geometry(), QRect(0, 0, 736, 580 - w->Label2->height()));
    EXPECT_TRUE(w->cellTree(12)->isVisible());
    EXPECT_FALSE(w->cellPanel(13)->isVisible());
    // A new window size keeps the list filling the window.
    w->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(w->cellTree(12)->geometry(), QRect(0, 0, 400, 300 - w->Label2->height()));
    // Back to the grid: the list returns to its own cell.
    w->N13Click();
    EXPECT_EQ(w->cellTree(12)->parentWidget(), w->grid().fullScreenPanel());
    EXPECT_TRUE(w->cellPanel(13)->isVisible());
}

TEST_F(WindowCommandsTest, ScrollBarsOnlyForTheCurrentCell)
{
    auto w = shownWindow();
    w->grid().setFullScreenCell(w->cellTree(5), w->grid().fullScreenPanel());
    w->N7Click();
    EXPECT_TRUE(w->N7->isChecked());
    EXPECT_EQ(w->cellTree(5)->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(w->cellTree(5)->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(w->cellTree(6)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    w->N7Click();
    EXPECT_EQ(w->cellTree(5)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(WindowCommandsTest, HoverOverAnEntryInEnglish)
{
    auto w = shownWindow();
    w->TextBase = kTextBaseEnglish;
    QTreeWidgetItem *entry = addEntry(*w, 8, QStringLiteral("Dentist"));
    QTreeWidgetItem *other = new QTreeWidgetItem(entry->parent(), QStringList{QStringLiteral("Gym")});
    SetNodeStateIndex(other, kPlanEntryState);
    CellTree *tree = w->cellTree(8);
    const QPoint onEntry = tree->visualItemRect(entry).center();

    mouse(tree->viewport(), QEvent::MouseMove, onEntry, Qt::NoButton);
    EXPECT_EQ(w->grid().hoverNode(), entry);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Dentist"));
    EXPECT_EQ(tree->toolTip(), QStringLiteral("Dentist\r"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Dentist\r"));

    // The same entry again: nothing new.
    w->Label2->setText(QStringLiteral("-"));
    mouse(tree->viewport(), QEvent::MouseMove, onEntry + QPoint(3, 0), Qt::NoButton);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("-"));

    mouse(tree->viewport(), QEvent::MouseMove, tree->visualItemRect(other).center(), Qt::NoButton);
    EXPECT_EQ(w->grid().hoverNode(), other);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Gym"));

    // While moving by entries is allowed there are no hover hints.
    w->N16->setChecked(true);
    mouse(tree->viewport(), QEvent::MouseMove, onEntry, Qt::NoButton);
    EXPECT_EQ(w->grid().hoverNode(), other);
}

TEST_F(WindowCommandsTest, HoverOverADayNodeInChinese)
{
    auto w = shownWindow();
    // 8 March 2024 (cell 13): the 28th of the first lunar month and Women's Day.
    CellTree *tree = w->cellTree(13);
    QTreeWidgetItem *entry = addEntry(*w, 13, QStringLiteral("看牙"));
    QTreeWidgetItem *day = entry->parent();
    mouse(tree->viewport(), QEvent::MouseMove, tree->visualItemRect(day).center(), Qt::NoButton);
    EXPECT_EQ(w->Label2->text(), QStringLiteral(" 廿八 国际妇女节"));
    // An entry in Chinese: Label2 shows it, the hint stays the day's text.
    mouse(tree->viewport(), QEvent::MouseMove, tree->visualItemRect(entry).center(), Qt::NoButton);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("看牙"));
    EXPECT_EQ(tree->toolTip(), QStringLiteral(" 廿八 国际妇女节"));
}

TEST_F(WindowCommandsTest, HidingLunarTextsBringsBackTodaysMonth)
{
    auto w = shownWindow();
    ASSERT_TRUE(w->N14->isChecked());
    w->RebuildMonth(EncodeDate(2024, 5, 1));
    ASSERT_EQ(NodeRecord(w->cellTree(12)->topLevelItem(0)).TheMonth, 5);
    struct HideCount : QObject {
        int hides = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            hides += e->type() == QEvent::Hide;
            return false;
        }
    } hideCount;
    w->installEventFilter(&hideCount);
    w->N14Click();
    w->removeEventFilter(&hideCount);
    EXPECT_FALSE(w->N14->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("UnShow")), QStringLiteral("0"));
    EXPECT_EQ(hideCount.hides, 0) << "the window stays on screen";
    EXPECT_EQ(NodeRecord(w->cellTree(12)->topLevelItem(0)).TheMonth, 3);
    EXPECT_EQ(w->cellTree(12)->topLevelItem(0)->text(0), QStringLiteral("7日 今天  廿七"));
    w->N14Click();
    EXPECT_EQ(RegReadString(QStringLiteral("UnShow")), QStringLiteral("1"));
    EXPECT_EQ(w->cellTree(12)->topLevelItem(0)->text(0), QStringLiteral("3月7日 今天 "));
}

TEST_F(WindowCommandsTest, HiddenItemAndStartWithTheSession)
{
    auto w = shownWindow();
    w->N12Click();
    EXPECT_FALSE(w->N12->isChecked());
    EXPECT_TRUE(RegReadString(QStringLiteral("N12")).isEmpty());

    ASSERT_TRUE(w->N9->isChecked());
    w->N9Click();
    EXPECT_FALSE(w->N9->isChecked());
    AutostartEntry e = ReadAutostart();
    EXPECT_TRUE(e.exists) << "the entry stays, disabled";
    EXPECT_FALSE(e.enabled);
    w->N9Click();
    e = ReadAutostart();
    EXPECT_TRUE(e.enabled);
    EXPECT_EQ(e.exePath, QCoreApplication::applicationFilePath());
}

TEST_F(WindowCommandsTest, MenuClicksFlipTheMarkOnce)
{
    auto w = shownWindow();
    w->N16->trigger();
    EXPECT_TRUE(w->N16->isChecked());
    w->N3->trigger();
    EXPECT_TRUE(w->N3->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AlphaBlend")), QStringLiteral("1"));
}

TEST_F(WindowCommandsTest, WorkingSetTrimRunsEverySixSecondsAndHandlesPendingWork)
{
    auto w = shownWindow();
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_EQ(w->Timer2->interval(), 6000);
    bool ran = false;
    QMetaObject::invokeMethod(w, [&ran] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QMetaObject::invokeMethod(w->Timer2, "timeout"));
    EXPECT_TRUE(ran);
}
