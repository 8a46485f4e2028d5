// The end of start-up: database and language, today's month with its plans, the
// stored look, the greeting and the session start entry, and where it stops.
#include "tests/app/monthfixture.h"

#include "app/imagepanel.h"
#include "app/slidingnotice.h"
#include "calendar/officialdays.h"
#include "platform/atomicfile.h"
#include "platform/autostart.h"
#include "platform/valuestore.h"

#include <QCoreApplication>
#include <QDir>

using namespace vostrel;
using namespace vostrel::test;

namespace {

class StartupTest : public MonthFixture {
protected:
    void SetUp() override
    {
        MonthFixture::SetUp();
        // A look that differs from the designed one, to see whether it was applied.
        RegWriteString(QStringLiteral("FormColor"), QStringLiteral("$0000FF00")); // lime
    }
};

} // namespace

TEST_F(StartupTest, WithoutIniOrDatabaseStopsAfterTheMonth)
{
    struct Case {
        const char *what;
        bool ini;
    };
    for (const Case &c : {Case{"no dbset.ini: an embedded file without name", false},
                          Case{"a database folder that is not there", true}}) {
        SCOPED_TRACE(c.what);
        m_errors.clear();
        QFile::remove(m_dir.filePath(QStringLiteral("dbset.ini")));
        if (c.ini)
            writeIni(10000, QStringLiteral("missing/plans.db"));
        TFVostrel &w = start();

        // One error box with the engine's own text.
        ASSERT_EQ(m_errors.size(), 1);
        EXPECT_TRUE(m_errors.front().startsWith(QStringLiteral("Cannot open the database")))
            << m_errors.front().toStdString();
        // Today's month in Simplified Chinese, without plans.
        EXPECT_EQ(ApplicationTitle(), QStringLiteral("Vostrel"));
        EXPECT_EQ(w.lDate->text(), QStringLiteral("2024") + w.DateSep + QStringLiteral("03"));
        EXPECT_EQ(caption(12), QStringLiteral("7 今天 "));
        for (int cell = 1; cell <= 37; ++cell) {
            if (QTreeWidgetItem *day = dayNode(cell)) {
                EXPECT_EQ(day->childCount(), 0) << cell;
            }
        }
        // Nothing after the database: no stored look, no greeting, no session entry.
        EXPECT_EQ(w.cellPanel(3)->color(), QColor(0x00, 0x80, 0xFF));
        EXPECT_EQ(w.suiMSNPopForm1->phase(), SlidingNotice::Phase::Hidden);
        EXPECT_EQ(w.suiMSNPopForm1->StayTime, 2000);
        EXPECT_FALSE(ReadAutostart().exists);
        EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("missing"))).exists());
    }
}

TEST_F(StartupTest, FullStartGreetsAndRegistersTheSessionEntry)
{
    writeIni(10000);
    // A plan of today's month, stored by an earlier run.
    {
        TFVostrel &first = start();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        PlanRecord r = plan(2024, 3, 20, QStringLiteral("会议"), 1, 0, 14, 30);
        r.TheCell = first.FirstWeekdayOfMonth(r.BeginDate) + r.TheDay - 1;
        InsertPlan(r);
        ASSERT_GT(r.ID, 0);
    }
    QFile::remove(AutostartEntryPath());
    TFVostrel &w = start();
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();

    EXPECT_EQ(entries(25), QStringList{QStringLiteral("会议(14:30:00)")});
    EXPECT_EQ(w.cellPanel(3)->color(), QColor(0x00, 0xFF, 0x00));

    SlidingNotice *notice = w.suiMSNPopForm1;
    EXPECT_NE(notice->phase(), SlidingNotice::Phase::Hidden);
    EXPECT_EQ(notice->StayTime, 8000);
    EXPECT_EQ(notice->AnimateTime, 400);
    EXPECT_EQ(notice->MessageFont, *w.Appearance.FormFont);
    EXPECT_EQ(notice->Title, QStringLiteral("今天是"));
    EXPECT_EQ(notice->MessageText, TodayNotice(EncodeDate(2024, 3, 7), 10000).message);

    const AutostartEntry entry = ReadAutostart();
    EXPECT_TRUE(entry.exists);
    EXPECT_TRUE(entry.enabled);
    EXPECT_EQ(entry.exePath, QCoreApplication::applicationFilePath());
}

TEST_F(StartupTest, AutostartEntryWrittenOnlyWhileTheChoiceIsOn)
{
    writeIni(10000);
    struct Case {
        const char *stored; // "AutoStart", "" for never chosen
        bool checked, written;
    };
    for (const Case &c : {Case{"", true, true}, Case{"1", true, true}, Case{"0", false, false}}) {
        SCOPED_TRACE(c.stored);
        QFile::remove(AutostartEntryPath());
        RegWriteString(QStringLiteral("AutoStart"), QLatin1String(c.stored));
        TFVostrel &w = start();
        ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
        EXPECT_EQ(w.N9->isChecked(), c.checked);
        EXPECT_EQ(ReadAutostart().exists, c.written);
    }
}

TEST_F(StartupTest, SkippedScheduleLinesAreToldOnceWithTheMonthShown)
{
    // A holidays.txt with one line that cannot be read: the user hears of it in one
    // message naming the file and the line, and the good lines are on the month.
    QStringList messages;
    m_services.messageBox = [&](const QString &text) { messages << text; };
    const QString folder = m_dir.filePath(QStringLiteral("data/vostrel"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + QStringLiteral("/holidays.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2024-03-20\xE3\x80\x80休\xE3\x80\x80测试\n2024-03-21 off\n2024-03-22 休 测试\n");
    f.close();
    writeIni(10000);
    TFVostrel &w = start();
    ASSERT_TRUE(m_errors.isEmpty()) << m_errors.join(u'|').toStdString();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.front(),
              QDir::toNativeSeparators(f.fileName()) + QStringLiteral(" 中以下各行无法读取，已跳过：第 2 行"));
    // 1 March 2024 is a Friday: the 20th is cell 25, the 22nd cell 27 (a first start
    // hides the lunar dates, so the mark ends the caption).
    EXPECT_EQ(w.lDate->text(), QStringLiteral("2024") + w.DateSep + QStringLiteral("03"));
    EXPECT_TRUE(caption(25).endsWith(QStringLiteral(" 休"))) << caption(25).toStdString();
    EXPECT_FALSE(caption(26).contains(QStringLiteral("休"))) << caption(26).toStdString();
    EXPECT_TRUE(caption(27).endsWith(QStringLiteral(" 休"))) << caption(27).toStdString();

    // A month change reads nothing again and says nothing again.
    w.RebuildMonth(EncodeDate(2024, 4, 1));
    w.RebuildMonth(EncodeDate(2024, 3, 1));
    EXPECT_EQ(messages.size(), 1);
    ResetOfficialSchedule();
}

namespace {

// The settings file as a person left it, replaced whole.
void storeSettings(const QByteArray &lines)
{
    ASSERT_TRUE(WriteFileAtomically(ValueStorePath(), "[Software\\vostrel]\n" + lines));
}

QByteArray storedSettings()
{
    QFile f(ValueStorePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// One value that cannot be read takes its default for this run only: every other
// stored choice is read and kept (autostart above all: its default is on), and the
// bad line stays as it was for the user to put right.
TEST_F(StartupTest, ABadStoredValueChangesNoOtherChoice)
{
    writeIni(10000);
    struct Row {
        const char *line, *name;
    };
    const Row rows[] = {
        {"Width=abc", "Width"},
        {"Height=12x", "Height"},
        {"AlphaBlendValue=1.5", "AlphaBlendValue"},
        {"FormColor=notacolor", "FormColor"},
        {"OverColor=dword:000000ff", "OverColor"},
        {"UnShow=dword:00000000", "UnShow"},
        {"FormFont=hex:01,02", "FormFont"},
    };
    for (const Row &row : rows) {
        for (const char *autoStart : {"0", "1"}) {
            SCOPED_TRACE(std::string(row.line) + ", AutoStart=" + autoStart);
            m_errors.clear();
            QFile::remove(AutostartEntryPath());
            const QByteArray bad(row.line);
            const QByteArray choice = QByteArray("AutoStart=") + autoStart;
            storeSettings(bad + "\nFace=mine.jpg\nWindowShow=0\n" + choice + "\n");
            TFVostrel &w = start();

            ASSERT_EQ(m_errors.size(), 1) << m_errors.join(u'|').toStdString();
            EXPECT_TRUE(m_errors.front().startsWith(QStringLiteral("Setting \"%1\"").arg(QLatin1String(row.name))))
                << m_errors.front().toStdString();
            const bool on = QByteArray(autoStart) == "1";
            EXPECT_EQ(w.N9->isChecked(), on);
            EXPECT_EQ(ReadAutostart().exists, on);
            EXPECT_EQ(ReadAutostart().enabled, on);
            // The values after the bad one are read too.
            EXPECT_EQ(w.Appearance.Face, QStringLiteral("mine.jpg"));
            EXPECT_FALSE(w.N15->isChecked());
            // Nothing is written back.
            const QByteArray stored = storedSettings();
            EXPECT_TRUE(stored.contains("\n" + bad + "\n")) << stored.toStdString();
            EXPECT_TRUE(stored.contains("\n" + choice + "\n")) << stored.toStdString();
        }
    }
}

// An entry left enabled while the stored choice is off (by an earlier start that
// took the default) is put right; a choice that cannot be read leaves the entry as it
// is, whatever the menu shows for this run.
TEST_F(StartupTest, TheSessionEntryFollowsTheStoredChoice)
{
    writeIni(10000);
    const QString exe = QCoreApplication::applicationFilePath();
    struct Row {
        const char *what, *stored;
        int entryBefore; // -1 none, 0 disabled, 1 enabled
        bool checked, exists, enabled, error;
    };
    const Row rows[] = {
        {"off, entry left enabled", "AutoStart=0", 1, false, true, false, false},
        {"off, entry disabled", "AutoStart=0", 0, false, true, false, false},
        {"on, entry disabled", "AutoStart=1", 0, true, true, true, false},
        {"unreadable, no entry", "AutoStart=dword:00000000", -1, true, false, false, true},
        {"unreadable, entry disabled", "AutoStart=dword:00000000", 0, true, true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        m_errors.clear();
        QFile::remove(AutostartEntryPath());
        if (row.entryBefore >= 0) {
            ASSERT_TRUE(SetAutostart(row.entryBefore == 1, exe));
        }
        storeSettings(QByteArray(row.stored) + "\nWindowShow=0\n");
        TFVostrel &w = start();
        EXPECT_EQ(m_errors.size(), row.error ? 1 : 0) << m_errors.join(u'|').toStdString();
        EXPECT_EQ(w.N9->isChecked(), row.checked);
        EXPECT_EQ(ReadAutostart().exists, row.exists);
        EXPECT_EQ(ReadAutostart().enabled, row.enabled);
        EXPECT_TRUE(storedSettings().contains(row.stored));
    }
}
