// The main window built for real (offscreen), with a private settings store.
#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "app/tfvostrel.h"
#include "forms/errorbox.h"
#include "settings/registry.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        // No program folder of its own: start-up stops at the database, and the session
        // start entry never reaches the user's own configuration.
        SetExecutableDirOverride(m_dir.path());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        SetErrorBoxHandler([this](const QString &text) { m_errors << text; });
    }
    void TearDown() override
    {
        SetErrorBoxHandler(nullptr);
        SetExecutableDirOverride(QString());
    }

    std::unique_ptr<TFVostrel> makeWindow() { return std::make_unique<TFVostrel>(); }

    QTemporaryDir m_dir;
    QStringList m_errors;
};

} // namespace

TEST_F(MainWindowTest, FirstStartTakesTheDefaults)
{
    auto w = makeWindow();
    // Without dbset.ini the database is an embedded file with no name, which cannot be
    // opened: the one error of this start.
    ASSERT_EQ(m_errors.size(), 1) << m_errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_errors.front().startsWith(QStringLiteral("Cannot open the database"))) << m_errors.front().toStdString();
    EXPECT_EQ(w->size(), QSize(317, 291));
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_TRUE(w->N14->isChecked());  // lunar dates hidden
    EXPECT_TRUE(w->N15->isChecked());  // reminders on
    EXPECT_TRUE(w->Timer3->isActive());
    EXPECT_EQ(w->Timer3->interval(), 59000);
    EXPECT_FALSE(w->N3->isChecked());
    EXPECT_FALSE(w->N4->isChecked());
    EXPECT_FALSE(w->N13->isChecked());
    EXPECT_FALSE(w->N16->isChecked());
    EXPECT_FALSE(w->N7->isChecked());
    EXPECT_TRUE(w->N12->isChecked());
    EXPECT_FALSE(w->N12->isVisible());
    EXPECT_TRUE(w->N9->isChecked());
    EXPECT_FALSE(w->N6->isEnabled());
    EXPECT_EQ(w->Appearance.Face, QStringLiteral("girl.JPG"));
    EXPECT_EQ(w->Appearance.AlphaBlendValue, 100);
    EXPECT_EQ(w->Appearance.FormColor, 0xFF8000u);
    EXPECT_EQ(w->Appearance.FormFont->pointSize(), 9);
}

TEST_F(MainWindowTest, EveryControlUnderItsName)
{
    auto w = makeWindow();
    for (int n = 1; n <= kCellCount; ++n) {
        auto *tree = w->findChild<CellTree *>(QStringLiteral("TreeView%1").arg(n));
        ASSERT_NE(tree, nullptr) << n;
        EXPECT_EQ(tree->parentWidget()->objectName(), QString::fromLatin1(CellPanelName(n)));
        EXPECT_EQ(ControlTag(tree), CellTag(n));
        EXPECT_EQ(w->FindCellTree(n), tree);
    }
    EXPECT_EQ(w->FindCellTree(0), nullptr);
    EXPECT_EQ(w->FindCellTree(38), nullptr);
    for (int n = 1; n <= 7; ++n) {
        auto *h = w->findChild<ImagePanel *>(QStringLiteral("suiImagePanel%1").arg(n));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(ControlTag(h), n == 1 || n == 7 ? 10 : 5);
    }
    // The designed items in their order; the reminders dialog's item just above N1.
    const QStringList menuOrder = {"N8", "N5", "N2", "N6", "N17", "N10", "N7", "N13", "N3",
                                   "N4", "N11", "N16", "N15", "N14", "N12", "N9", "NReminders", "N1"};
    QStringList actual;
    for (QAction *a : w->PmPop->actions())
        actual << a->objectName();
    EXPECT_EQ(actual, menuOrder);
    for (const char *name : {"lDate", "lRong", "Label1", "Label2", "Label3", "Label4", "Label5",
                             "lAdd", "lQQ"})
        EXPECT_NE(w->findChild<QLabel *>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(w->Timer1->interval(), 5000);
    EXPECT_TRUE(w->Timer1->isSingleShot());
    EXPECT_EQ(w->Timer2->interval(), 6000);
}

TEST_F(MainWindowTest, GridFollowsTheStoredSize)
{
    RegWriteString(QStringLiteral("Width"), QStringLiteral("736"));
    RegWriteString(QStringLiteral("Height"), QStringLiteral("580"));
    auto w = makeWindow();
    // W = 104, H = 86 at the designed size.
    EXPECT_EQ(w->cellPanel(1)->geometry(), QRect(0, 41, 104, 86));
    EXPECT_EQ(w->cellPanel(20)->geometry(), QRect(5 * 104, 41 + 2 * 86, 104, 86));
    EXPECT_EQ(w->cellPanel(37)->geometry(), QRect(104, 41 + 5 * 86, 104, 86));
    EXPECT_EQ(w->cellTree(20)->geometry(), QRect(0, 0, 104, 86));
    EXPECT_EQ(w->header(3)->geometry(), QRect(208, 4, 104, 41));
    EXPECT_EQ(w->suiImagePanelHint->geometry(), QRect(208, 41 + 5 * 86, 520, 86));

    w->cellTree(5)->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("x")}));
    w->LayoutGrid();
    w->LayoutGrid();
    EXPECT_EQ(w->cellTree(5)->topLevelItemCount(), 0);
    EXPECT_EQ(w->cellPanel(1)->geometry(), QRect(0, 41, 104, 86));
}

TEST_F(MainWindowTest, StoredPlaceAndFlags)
{
    RegWriteString(QStringLiteral("Top"), QStringLiteral("-200"));
    RegWriteString(QStringLiteral("Left"), QStringLiteral("15"));
    RegWriteString(QStringLiteral("UnShow"), QStringLiteral("0"));
    RegWriteString(QStringLiteral("WindowShow"), QStringLiteral("0"));
    RegWriteString(QStringLiteral("AlphaBlend"), QStringLiteral("yes"));
    RegWriteString(QStringLiteral("AllScreen"), QStringLiteral("1"));
    auto w = makeWindow();
    EXPECT_EQ(w->pos(), QPoint(15, -200));
    EXPECT_FALSE(w->N14->isChecked());
    EXPECT_FALSE(w->N15->isChecked());
    EXPECT_FALSE(w->Timer3->isActive());
    EXPECT_FALSE(w->N3->isChecked()); // only exactly "1" switches translucency on
    EXPECT_TRUE(w->N13->isChecked());
    EXPECT_TRUE(w->N16->isChecked());
}

TEST_F(MainWindowTest, BadColourStopsTheSequenceWithOneError)
{
    RegWriteString(QStringLiteral("FormColor"), QStringLiteral("notacolour"));
    RegWriteString(QStringLiteral("UnShow"), QStringLiteral("0"));
    RegWriteString(QStringLiteral("Width"), QStringLiteral("400"));
    auto w = makeWindow();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.front(), QStringLiteral("'notacolour' is not a valid integer value."));
    // Steps after the colours did not run: flags and size keep their designed state.
    EXPECT_TRUE(w->N14->isChecked());
    EXPECT_EQ(w->size(), QSize(736, 580));
}

TEST_F(MainWindowTest, BadNumberStopsTheSequence)
{
    RegWriteString(QStringLiteral("Width"), QStringLiteral("wide"));
    auto w = makeWindow();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_EQ(m_errors.front(), QStringLiteral("'wide' is not a valid integer value."));
    EXPECT_EQ(w->size(), QSize(736, 580));
}

TEST(ErrorBox, FullStopRule)
{
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Disk full")), QStringLiteral("Disk full."));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Done.")), QStringLiteral("Done."));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Why!")), QStringLiteral("Why!")); // '!' sorts before '.'
    EXPECT_EQ(ErrorBoxText(QStringLiteral("a)")), QStringLiteral("a)"));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Why?")), QStringLiteral("Why?."));
}
