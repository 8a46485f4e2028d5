// Full screen of one cell, dragging the window, hover hints and the other window
// commands, driven through the window's own event routing with synthetic mouse events.
#include "autostart.h"
#include "cellnodes.h"
#include "celltree.h"
#include "errorbox.h"
#include "imagepanel.h"
#include "registry.h"
#include "serverconfig.h"
#include "storagepaths.h"
#include "texttable.h"
#include "tfvostrel.h"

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

class WindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        // The program's default files in a folder of the test's own: the embedded
        // database is made there, and the session start entry stays out of the user's
        // configuration.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/girl.JPG"),
                    m_dir.filePath(QStringLiteral("girl.JPG")));
        SetExecutableDirOverride(m_dir.path());
        writeIni(kTextBaseSimplifiedChinese);
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        SetErrorBoxHandler([this](const QString &text) { m_errors << text; });
        RegWriteString(QStringLiteral("Width"), QStringLiteral("736"));
        RegWriteString(QStringLiteral("Height"), QStringLiteral("580"));
        DragActive = false;
        ServerConfig.LType = kTextBaseSimplifiedChinese;
    }
    void TearDown() override
    {
        SetErrorBoxHandler(nullptr);
        SetExecutableDirOverride(QString());
    }

    // The language a test chose, as start-up reads it.
    void writeIni(int textBase)
    {
        QFile f(m_dir.filePath(QStringLiteral("dbset.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=%1\n[Access]\nFileName=plans.db\n")
                    .arg(textBase)
                    .toLatin1());
    }

    std::unique_ptr<TFVostrel> shownWindow()
    {
        writeIni(ServerConfig.LType);
        auto w = std::make_unique<TFVostrel>();
        w->show();
        QApplication::processEvents();
        return w;
    }

    // A day node with one plan entry under it, in cell n.
    static QTreeWidgetItem *addEntry(TFVostrel &w, int n, const QString &text)
    {
        CellTree *tree = w.cellTree(n);
        auto *day = new QTreeWidgetItem(QStringList{QStringLiteral("12")});
        SetNodeStateIndex(day, kDayNodeState);
        tree->addTopLevelItem(day);
        auto *entry = new QTreeWidgetItem(day, QStringList{text});
        SetNodeStateIndex(entry, kPlanEntryState);
        day->setExpanded(true);
        return entry;
    }

    QTemporaryDir m_dir;
    QStringList m_errors;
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
        DragActive = false;
        w->Timer1->stop();
        w->N16->setChecked(r.allowMoving);
        mouse(r.target, QEvent::MouseButtonPress, r.at, r.button);
        EXPECT_EQ(DragActive, r.drags) << r.what;
        EXPECT_EQ(w->Timer1->isActive(), r.drags) << r.what;
        if (r.drags) {
            EXPECT_EQ(DragStartX, r.at.x()) << r.what;
            EXPECT_EQ(DragStartY, r.at.y()) << r.what;
        }
        mouse(r.target, QEvent::MouseButtonRelease, r.at);
        EXPECT_FALSE(DragActive) << r.what;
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
    EXPECT_FALSE(DragActive);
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
    EXPECT_FALSE(DragActive);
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
    EXPECT_TRUE(DragActive);

    // Switching moving by entries on or off ends a drag too.
    w->N16Click();
    EXPECT_FALSE(DragActive);
    EXPECT_TRUE(w->N16->isChecked());
}

TEST_F(WindowCommandsTest, FullScreenOfOneCellAndBack)
{
    auto w = shownWindow();
    w->FullScreenTree = w->cellTree(17);
    w->FullScreenPanel = w->cellPanel(17);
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
    w->FullScreenTree = nullptr;
    w->FullScreenPanel = nullptr;
    w->N13Click();
    EXPECT_TRUE(w->N13->isChecked());
    EXPECT_EQ(RegReadString(QStringLiteral("AllScreen")), QStringLiteral("1"));
    EXPECT_TRUE(w->pTop->isVisible());
    EXPECT_EQ(w->cellTree(1)->parentWidget(), w->cellPanel(1));
    w->N7Click();
    EXPECT_TRUE(w->N7->isChecked());
}

TEST_F(WindowCommandsTest, FullScreenIsRestoredWhenShown)
{
    RegWriteString(QStringLiteral("AllScreen"), QStringLiteral("1"));
    auto w = std::make_unique<TFVostrel>();
    w->FullScreenTree = w->cellTree(3);
    w->FullScreenPanel = w->cellPanel(3);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->cellTree(3)->parentWidget(), w->suiImagePanelMain);
    EXPECT_EQ(w->cellTree(3)->geometry(), QRect(0, 0, 736, 580 - w->Label2->height()));
    EXPECT_FALSE(w->cellPanel(4)->isVisible());
    // A new window size keeps the list filling the window.
    w->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(w->cellTree(3)->geometry(), QRect(0, 0, 400, 300 - w->Label2->height()));
}

TEST_F(WindowCommandsTest, ScrollBarsOnlyForTheCurrentCell)
{
    auto w = shownWindow();
    w->FullScreenTree = w->cellTree(5);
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
    ServerConfig.LType = kTextBaseEnglish;
    auto w = shownWindow();
    QTreeWidgetItem *entry = addEntry(*w, 8, QStringLiteral("Dentist"));
    QTreeWidgetItem *other = new QTreeWidgetItem(entry->parent(), QStringList{QStringLiteral("Gym")});
    SetNodeStateIndex(other, kPlanEntryState);
    CellTree *tree = w->cellTree(8);
    const QPoint onEntry = tree->visualItemRect(entry).center();

    mouse(tree->viewport(), QEvent::MouseMove, onEntry, Qt::NoButton);
    EXPECT_EQ(w->HoverNode, entry);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Dentist"));
    EXPECT_EQ(tree->toolTip(), QStringLiteral("Dentist\r"));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Dentist\r"));

    // The same entry again: nothing new.
    w->Label2->setText(QStringLiteral("-"));
    mouse(tree->viewport(), QEvent::MouseMove, onEntry + QPoint(3, 0), Qt::NoButton);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("-"));

    mouse(tree->viewport(), QEvent::MouseMove, tree->visualItemRect(other).center(), Qt::NoButton);
    EXPECT_EQ(w->HoverNode, other);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Gym"));

    // While moving by entries is allowed there are no hover hints.
    w->N16->setChecked(true);
    mouse(tree->viewport(), QEvent::MouseMove, onEntry, Qt::NoButton);
    EXPECT_EQ(w->HoverNode, other);
}

TEST_F(WindowCommandsTest, HoverOverADayNodeInChinese)
{
    auto w = shownWindow();
    QTreeWidgetItem *entry = addEntry(*w, 12, QStringLiteral("看牙"));
    CellTree *tree = w->cellTree(12);
    tree->setToolTip(QStringLiteral("农历八月十五 中秋节"));
    QTreeWidgetItem *day = entry->parent();
    mouse(tree->viewport(), QEvent::MouseMove, tree->visualItemRect(day).center(), Qt::NoButton);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("农历八月十五 中秋节"));
    // An entry in Chinese: Label2 shows it, the hint stays the day's text.
    mouse(tree->viewport(), QEvent::MouseMove, tree->visualItemRect(entry).center(), Qt::NoButton);
    EXPECT_EQ(w->Label2->text(), QStringLiteral("看牙"));
    EXPECT_EQ(tree->toolTip(), QStringLiteral("农历八月十五 中秋节"));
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
    QMetaObject::invokeMethod(w.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(QMetaObject::invokeMethod(w->Timer2, "timeout"));
    EXPECT_TRUE(ran);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform has no stacking, opacity or shapes; it says so each time.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (!msg.startsWith(QLatin1String("This plugin does not support")))
            fprintf(stderr, "%d: %s\n", int(type), qPrintable(msg));
    });
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
