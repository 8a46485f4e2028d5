// The main window built for real (offscreen), with a private settings store.
#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "app/tfvostrel.h"
#include "app/windowbounds.h"
#include "forms/errorbox.h"
#include "forms/services.h"
#include "settings/registry.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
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
        m_services.programFolder = m_dir.path();
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
    }

    std::unique_ptr<TFVostrel> makeWindow() { return std::make_unique<TFVostrel>(m_services); }

    QTemporaryDir m_dir;
    Services m_services;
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
                                   "N4", "N11", "N16", "N15", "N14", "N12", "N9", "N18", "N19", "NReminders", "N1"};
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

TEST_F(MainWindowTest, BadStoredValueNamesItselfAndLeavesAUsableWindow)
{
    // A value that cannot be read takes its default alone, for this run: the values
    // before and after it are read as stored. Start-up goes on, so the window has its
    // cells, its month and its menu.
    struct Case {
        const char *name;
        const char *text;
        const char *message;
    };
    for (const Case &c : {Case{"FormColor", "blue", "'blue' is not a valid integer value"},
                          Case{"Width", "abc", "'abc' is not a valid integer value"},
                          Case{"Top", "dword:00000010", "Invalid data type for 'Top'"}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_dir.filePath(QStringLiteral("vostrel.ini")));
        m_errors.clear();
        RegWriteString(QStringLiteral("UnShow"), QStringLiteral("0"));
        RegWriteString(QStringLiteral("Height"), QStringLiteral("400"));
        if (QLatin1String(c.name) == QLatin1String("Top")) {
            QFile f(m_dir.filePath(QStringLiteral("vostrel.ini")));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("Top=dword:00000010\n");
        } else {
            RegWriteString(QLatin1String(c.name), QLatin1String(c.text));
        }
        auto w = makeWindow();
        // The error of the value, naming it and its file, then the database's (there
        // is no dbset.ini here).
        ASSERT_EQ(m_errors.size(), 2) << m_errors.join(u'|').toStdString();
        const QString file = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("vostrel.ini")));
        EXPECT_EQ(m_errors[0].toStdString(),
                  ErrorBoxText(QStringLiteral("Setting \"%1\" in \"%2\": %3")
                                   .arg(QLatin1String(c.name), file, QLatin1String(c.message)))
                      .toStdString());
        EXPECT_TRUE(m_errors[1].startsWith(QStringLiteral("Cannot open the database"))) << m_errors[1].toStdString();
        // "UnShow" comes after the colours and before the size, "Height" after
        // "Width": both are read whichever value is bad; the bad one and those not
        // stored take their defaults.
        EXPECT_FALSE(w->N14->isChecked());
        EXPECT_EQ(w->size(), QSize(317, 400));
        EXPECT_EQ(w->Appearance.FormColor, 0xFF8000u);
        EXPECT_EQ(w->Appearance.Face, QStringLiteral("girl.JPG"));
        EXPECT_TRUE(w->N9->isChecked());
        // Cells laid out for that size and showing a month; the menu is there.
        EXPECT_EQ(w->cellPanel(1)->geometry(), QRect(0, 41, 44, 56));
        int days = 0;
        for (int cell = 1; cell <= kCellCount; ++cell)
            days += w->cellTree(cell)->topLevelItemCount();
        EXPECT_GE(days, 28);
        EXPECT_FALSE(w->lDate->text().isEmpty());
        EXPECT_EQ(w->cellTree(10)->contextMenuPolicy(), Qt::CustomContextMenu);
        EXPECT_TRUE(w->N1->isEnabled());
    }
}

TEST_F(MainWindowTest, StoredSizeStaysUsableAndOnTheScreens)
{
    // The offscreen platform's one screen is 800 by 600.
    const QSize screen = QGuiApplication::primaryScreen()->virtualGeometry().size();
    struct Case {
        const char *what;
        const char *width, *height;
        QSize expected;
    };
    for (const Case &c : {Case{"zero", "0", "0", kMinimumWindowSize},
                          Case{"negative", "-40", "-1", kMinimumWindowSize},
                          Case{"huge", "100000", "100000", screen},
                          Case{"usable as stored", "400", "300", QSize(400, 300)}}) {
        SCOPED_TRACE(c.what);
        RegWriteString(QStringLiteral("Width"), QLatin1String(c.width));
        RegWriteString(QStringLiteral("Height"), QLatin1String(c.height));
        auto w = makeWindow();
        EXPECT_EQ(w->size(), c.expected);
        // Later resizes, as from the settings dialog's sliders, keep the same limits.
        w->resize(0, 0);
        EXPECT_EQ(w->size(), kMinimumWindowSize);
        w->resize(2000, 2000);
        EXPECT_EQ(w->size(), screen);
    }
}

TEST_F(MainWindowTest, PlaceOffTheScreensComesBackToThePrimary)
{
    // Top = -289 passes the designed-size test (-289 > -580/2) but leaves 2 of the
    // default 291 rows on the screen.
    struct Case {
        const char *top, *left;
        QPoint expected;
    };
    for (const Case &c : {Case{"-289", "10", QPoint(0, 0)}, Case{"-200", "-300", QPoint(0, 0)},
                          Case{"-261", "-287", QPoint(-287, -261)}, Case{"100", "200", QPoint(200, 100)}}) {
        SCOPED_TRACE(std::string(c.top) + "," + c.left);
        RegWriteString(QStringLiteral("Top"), QLatin1String(c.top));
        RegWriteString(QStringLiteral("Left"), QLatin1String(c.left));
        auto w = makeWindow();
        EXPECT_EQ(w->pos(), c.expected);
    }
}

TEST_F(MainWindowTest, AutostartChoiceLastsAcrossStarts)
{
    {
        auto w = makeWindow();
        EXPECT_TRUE(w->N9->isChecked()); // on at the first start
        w->N9Click();
        EXPECT_FALSE(w->N9->isChecked());
    }
    EXPECT_EQ(RegReadString(QStringLiteral("AutoStart")), QStringLiteral("0"));
    {
        auto w = makeWindow();
        EXPECT_FALSE(w->N9->isChecked());
        w->N9Click();
    }
    auto w = makeWindow();
    EXPECT_TRUE(w->N9->isChecked());
}

TEST(ErrorBox, FullStopRule)
{
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Disk full")), QStringLiteral("Disk full."));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Done.")), QStringLiteral("Done."));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Why!")), QStringLiteral("Why!")); // '!' sorts before '.'
    EXPECT_EQ(ErrorBoxText(QStringLiteral("a)")), QStringLiteral("a)"));
    EXPECT_EQ(ErrorBoxText(QStringLiteral("Why?")), QStringLiteral("Why?."));
}
