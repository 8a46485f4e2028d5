// The reminder check of the main window on a real SQLite file, with the database's
// clock held by the test instead of waiting for the minute to come.
#include "app/chime.h"
#include "app/slidingnotice.h"
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "forms/errorbox.h"
#include "settings/dateformats.h"
#include "settings/registry.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/dbclock.h"
#include "storage/planfetch.h"
#include "storage/plans.h"
#include "storage/storagepaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <utility>

using namespace vostrel;

namespace {

QString jet(const QString &path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
        + QStringLiteral(";Persist Security Info=False");
}

// The reminder notices on the screen, lowest first.
std::vector<SlidingNotice *> shownNotices()
{
    std::vector<SlidingNotice *> v;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *n = qobject_cast<SlidingNotice *>(w);
        if (n && n->DeleteWhenHidden && n->isVisible())
            v.push_back(n);
    }
    std::sort(v.begin(), v.end(), [](auto *a, auto *b) { return a->PositionY > b->PositionY; });
    return v;
}

using TitleAndMessage = std::pair<QString, QString>;

std::set<TitleAndMessage> announced()
{
    std::set<TitleAndMessage> s;
    for (SlidingNotice *n : shownNotices())
        s.insert({n->Title, n->MessageText});
    return s;
}

bool waitFor(const std::function<bool()> &condition, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class Reminders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        // A program folder of its own: start-up stops at the database it cannot open,
        // and the session start entry never reaches the user's own configuration.
        SetExecutableDirOverride(m_dir.path());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        SetErrorBoxHandler([this](const QString &text) { m_errors << text; });
        SetChimePlayer([this] { ++m_chimes; });
        m_window = std::make_unique<TFVostrel>();
        m_errors.clear();
        SetProcessDateFormats(QLatin1Char('-'));
        SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
        useDatabase(m_dir.filePath(QStringLiteral("plans.db")));
        OpenMainConnection(); // a new file gets its table
    }

    void TearDown() override
    {
        for (SlidingNotice *n : shownNotices())
            delete n;
        m_window.reset();
        Conn().close();
        SetDatabaseClock(nullptr);
        SetChimePlayer(nullptr);
        SetErrorBoxHandler(nullptr);
        SetExecutableDirOverride(QString());
        qunsetenv("VOSTREL_SETTINGS");
    }

    static void useDatabase(const QString &path)
    {
        // A file in a folder that is there, as a first start leaves it.
        if (QFileInfo(path).absoluteDir().exists())
            CreateDatabaseFile(path);
        Conn().close();
        Conn().setConnectionString(jet(path));
    }

    static void checkAt(const CivilDate &d, const ClockTime &t)
    {
        const DayNumber now = EncodeDateTime(d, t);
        SetDatabaseClock([now] { return now; });
    }

    static void store(const CivilDate &d, const ClockTime &t, const QString &title,
                      PlanStatus status = PlanStatus::ToDo)
    {
        PlanRecord p;
        p.BeginDate = EncodeDateTime(d, t);
        p.Title = title;
        p.TheYear = d.year;
        p.TheMonth = d.month;
        p.TheDay = d.day;
        p.TheCell = d.day;
        p.Status = int(status);
        InsertPlan(p);
        ASSERT_GT(p.ID, 0);
    }

    QTemporaryDir m_dir;
    QStringList m_errors;
    int m_chimes = 0;
    std::unique_ptr<TFVostrel> m_window;
};

} // namespace

TEST_F(Reminders, AnnouncesPlansBeginningWithinTheComingMinute)
{
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 29, 59}, QStringLiteral("began a second ago"));
    store({2025, 3, 9}, {14, 30, 0}, QStringLiteral("at the check"));
    store({2025, 3, 9}, {14, 30, 30}, QStringLiteral("done, in 30 s"), PlanStatus::Done);
    store({2025, 3, 9}, {14, 30, 59}, QStringLiteral("in progress, in 59 s"), PlanStatus::InProgress);
    store({2025, 3, 9}, {14, 31, 0}, QStringLiteral("a minute later"));

    m_window->Timer3Timer();

    const std::set<TitleAndMessage> expected = {
        {QStringLiteral("2025-03-09 14:30:00"), QStringLiteral("at the check")},
        {QStringLiteral("2025-03-09 14:30:30"), QStringLiteral("done, in 30 s")},
        {QStringLiteral("2025-03-09 14:30:59"), QStringLiteral("in progress, in 59 s")},
    };
    EXPECT_EQ(announced(), expected);
    EXPECT_EQ(m_chimes, 3);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(Reminders, NoticesOfOneTickStackUpwardsFromPopupTop)
{
    checkAt({2025, 3, 9}, {8, 0, 0});
    for (int s : {0, 20, 40})
        store({2025, 3, 9}, {8, 0, s}, QStringLiteral("plan %1").arg(s));

    m_window->Timer3Timer();

    const auto notices = shownNotices();
    ASSERT_EQ(notices.size(), 3u);
    const int top = m_window->PopupTop;
    const int left = m_window->PopupLeft;
    for (size_t k = 0; k < notices.size(); ++k) {
        SlidingNotice *n = notices[k];
        EXPECT_FALSE(n->AutoPosition);
        EXPECT_EQ(n->finalPosition(), QPoint(left, top - 120 * int(k))) << k;
        EXPECT_EQ(n->AnimateTime, 600);
        EXPECT_EQ(n->StayTime, 5000);
        // Sliding in: the bottom edge already sits where the notice ends.
        EXPECT_EQ(n->geometry().bottom(), top - 120 * int(k) + SlidingNotice::noticeSize().height() - 1);
        EXPECT_EQ(n->parent(), nullptr);
    }
    // Each notice restarts the chime; only the last one is heard to its end.
    EXPECT_EQ(m_chimes, 3);

    // The next tick remembers nothing: the same plans come again, in the same places.
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 6u);
    EXPECT_EQ(m_chimes, 6);
}

TEST_F(Reminders, PlanAtMidnightIsTitledWithTheDateOnly)
{
    checkAt({2024, 2, 29}, {23, 59, 30});
    store({2024, 3, 1}, {0, 0, 0}, QStringLiteral("new month"));
    m_window->Timer3Timer();
    const std::set<TitleAndMessage> expected = {{QStringLiteral("2024-03-01"), QStringLiteral("new month")}};
    EXPECT_EQ(announced(), expected);
}

TEST_F(Reminders, UnreachableDatabasePassesTheTickQuietly)
{
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 30, 10}, QStringLiteral("due"));

    useDatabase(m_dir.filePath(QStringLiteral("no such folder/plans.db")));
    m_window->Timer3Timer();
    EXPECT_TRUE(shownNotices().empty());
    EXPECT_EQ(m_chimes, 0);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();

    // The next tick tries again.
    useDatabase(m_dir.filePath(QStringLiteral("plans.db")));
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 1u);
}

TEST_F(Reminders, DatabaseErrorIsShownAtEveryTick)
{
    // A table the statement cannot run on: it has no BeginDate.
    const QString path = m_dir.filePath(QStringLiteral("odd.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("odd"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE TPlan (ID integer, Title text)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("odd"));
    useDatabase(path);
    checkAt({2025, 3, 9}, {14, 30, 0});

    // Through the event loop, as a tick arrives, so the application's guard shows it.
    for (int tick = 1; tick <= 2; ++tick) {
        QMetaObject::invokeMethod(m_window.get(), &TFVostrel::Timer3Timer, Qt::QueuedConnection);
        ASSERT_TRUE(waitFor([&] { return m_errors.size() == tick; })) << tick;
        EXPECT_TRUE(m_errors.back().contains(QLatin1String("BeginDate"), Qt::CaseInsensitive))
            << m_errors.back().toStdString();
    }
    EXPECT_TRUE(shownNotices().empty());
}

TEST_F(Reminders, Timer3TickRunsTheCheck)
{
    EXPECT_EQ(m_window->Timer3->interval(), 59000);
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 30, 0}, QStringLiteral("on the tick"));
    m_window->Timer3->start(1);
    EXPECT_TRUE(waitFor([] { return !shownNotices().empty(); }));
    m_window->Timer3->stop();
    EXPECT_EQ(shownNotices().front()->MessageText, QStringLiteral("on the tick"));
}

TEST_F(Reminders, N15SwitchesTheCheckAndIsRemembered)
{
    ASSERT_TRUE(m_window->N15->isChecked());
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 30, 0}, QStringLiteral("shown before switching off"));
    m_window->Timer3Timer();
    ASSERT_EQ(shownNotices().size(), 1u);

    m_window->N15->trigger();
    EXPECT_FALSE(m_window->N15->isChecked());
    EXPECT_FALSE(m_window->Timer3->isActive());
    EXPECT_EQ(RegReadString(QStringLiteral("WindowShow")), QStringLiteral("0"));
    EXPECT_EQ(shownNotices().size(), 1u); // switching off removes no notice
    {
        TFVostrel restarted;
        EXPECT_FALSE(restarted.N15->isChecked());
        EXPECT_FALSE(restarted.Timer3->isActive());
    }

    m_window->N15->trigger();
    EXPECT_TRUE(m_window->N15->isChecked());
    EXPECT_TRUE(m_window->Timer3->isActive());
    // A full interval before the first check.
    EXPECT_GT(m_window->Timer3->remainingTime(), 58000);
    EXPECT_EQ(RegReadString(QStringLiteral("WindowShow")), QStringLiteral("1"));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    VostrelApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(Reminders, SlowAnswerIsAnnouncedWhenItComesAndTheTickDoesNotWaitForIt)
{
    store({2025, 3, 9}, {14, 30, 20}, QStringLiteral("slow server"));
    // The statement's clock waits at a gate, as a statement waits on a slow server;
    // it runs on the fetcher's thread, so only that thread waits.
    QSemaphore gate;
    const DayNumber now = EncodeDateTime({2025, 3, 9}, {14, 30, 0});
    SetDatabaseClock([&gate, now] {
        gate.acquire();
        gate.release();
        return now;
    });
    m_window->Timer3Timer();
    EXPECT_TRUE(m_window->planFetcher().busy());
    EXPECT_TRUE(announced().empty());
    // The next tick while the first is still out starts nothing more.
    m_window->Timer3Timer();
    gate.release();
    ASSERT_TRUE(waitFor([&] { return !m_window->planFetcher().busy(); }));
    const std::set<TitleAndMessage> expected = {{QStringLiteral("2025-03-09 14:30:20"), QStringLiteral("slow server")}};
    EXPECT_EQ(announced(), expected);
    EXPECT_EQ(m_chimes, 1);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}
