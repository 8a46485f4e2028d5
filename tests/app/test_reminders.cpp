// The reminder check of the main window on a real SQLite file, with the database's
// clock held by the test instead of waiting for the minute to come.
#include "app/remindercenter.h"
#include "app/slidingnotice.h"
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "forms/formtext.h"
#include "forms/services.h"
#include "forms/tfplanprint.h"
#include "forms/tfreminders.h"
#include "settings/dateformats.h"
#include "settings/registry.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/dataaccess.h"
#include "i18n/texttable.h"
#include "storage/planqueries.h"
#include "storage/planfetch.h"
#include "storage/plans.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
        m_services.programFolder = m_dir.path();
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
        m_services.chime = [this] { ++m_chimes; };
        // The moment checkAt() set, unless a test lets the clock wait elsewhere.
        m_services.databaseClock = [this] { return m_clockHook ? m_clockHook() : m_now; };
        // The program's own notice shows at once; the desktop's path has tests of its own.
        RegWriteString(QLatin1String(reminderkeys::NoticeStyle), QStringLiteral("1"));
        m_window = std::make_unique<TFVostrel>(m_services);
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
        m_clockHook = nullptr;
        Conn().close();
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

    void checkAt(const CivilDate &d, const ClockTime &t) { m_now = EncodeDateTime(d, t); }

    // A start-up that reaches plans.db in the test's folder.
    void writeDbsetIni()
    {
        QFile ini(m_dir.filePath(QStringLiteral("dbset.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=10000\n[Access]\nFileName=plans.db\n");
    }

    static void moveBegin(int id, const CivilDate &d, const ClockTime &t)
    {
        auto conn = OpenDataConnection();
        DataSet ds(*conn);
        ds.setCommandText(QStringLiteral("update TPlan set BeginDate=:VBeginDate where ID=") + QString::number(id));
        ds.setDateTimeParameter(QStringLiteral(":VBeginDate"), EncodeDateTime(d, t));
        ds.execSql();
    }

    static std::vector<QString> messages()
    {
        std::vector<QString> v;
        for (SlidingNotice *n : shownNotices())
            v.push_back(n->MessageText);
        std::sort(v.begin(), v.end());
        return v;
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
    Services m_services;
    QStringList m_errors;
    int m_chimes = 0;
    DayNumber m_now = 0;
    std::function<DayNumber()> m_clockHook;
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

    // The next check at the same moment announces none of them again.
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 3u);
    EXPECT_EQ(m_chimes, 3);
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

    // Through the event loop, as a tick arrives: the error boundary shows it.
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
        TFVostrel restarted(m_services);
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

TEST_F(Reminders, FirstCheckRunsRightAfterStartUp)
{
    writeDbsetIni();
    checkAt({2025, 3, 9}, {9, 0, 0});
    store({2025, 3, 9}, {9, 0, 20}, QStringLiteral("in 20 s"));
    m_window.reset();
    m_window = std::make_unique<TFVostrel>(m_services);
    // No tick has come: the start-up check found it.
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("in 20 s")});
    EXPECT_EQ(m_chimes, 1);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(Reminders, PlansThatCameDueWhileAsleepAreAnnouncedAtTheNextTick)
{
    checkAt({2025, 3, 9}, {22, 0, 0});
    m_window->Timer3Timer(); // the moment last checked
    store({2025, 3, 9}, {21, 59, 0}, QStringLiteral("before the last check"));
    store({2025, 3, 9}, {22, 5, 0}, QStringLiteral("slept through 1"));
    store({2025, 3, 10}, {6, 30, 0}, QStringLiteral("slept through 2"));
    store({2025, 3, 10}, {7, 0, 30}, QStringLiteral("coming minute"));
    store({2025, 3, 10}, {7, 1, 0}, QStringLiteral("a minute later"));
    checkAt({2025, 3, 10}, {7, 0, 0}); // the machine wakes up
    m_window->Timer3Timer();
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("coming minute"), QStringLiteral("slept through 1"),
                                                QStringLiteral("slept through 2")}));
    EXPECT_EQ(m_chimes, 3);
}

TEST_F(Reminders, MoreThanFiveMissedComeAsOneSummary)
{
    // Not running for a night: the stored moment last checked is where the check starts.
    checkAt({2025, 3, 9}, {22, 0, 0});
    m_window->Timer3Timer();
    m_window.reset();
    for (int h = 0; h < 6; ++h)
        store({2025, 3, 10}, {h, 0, 0}, QStringLiteral("night %1").arg(h));
    store({2025, 3, 10}, {8, 0, 10}, QStringLiteral("now"));
    writeDbsetIni();
    checkAt({2025, 3, 10}, {8, 0, 0});
    m_window = std::make_unique<TFVostrel>(m_services);

    const auto notices = shownNotices();
    ASSERT_EQ(notices.size(), 2u);
    // Lowest: the summary, with the first and the last missed moment, and no snooze.
    EXPECT_EQ(notices[0]->Title, UiText(m_window->TextBase, TextId::MissedReminders).arg(6));
    const QString message = notices[0]->MessageText;
    EXPECT_TRUE(message.startsWith(DateTimeToStr(EncodeDateTime({2025, 3, 10}, {0, 0, 0}))))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(DateTimeToStr(EncodeDateTime({2025, 3, 10}, {5, 0, 0}))))
        << message.toStdString();
    EXPECT_TRUE(notices[0]->SnoozeText.isEmpty());
    EXPECT_EQ(notices[1]->MessageText, QStringLiteral("now"));
    EXPECT_FALSE(notices[1]->SnoozeText.isEmpty());
    EXPECT_EQ(m_chimes, 2);

    // Five or fewer are announced one by one.
    checkAt({2025, 3, 10}, {8, 0, 30});
    m_window->Timer3Timer();
    for (int m = 1; m <= 5; ++m)
        store({2025, 3, 10}, {8, 2 + m, 0}, QStringLiteral("late %1").arg(m));
    checkAt({2025, 3, 10}, {8, 30, 0});
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 7u);
}

TEST_F(Reminders, NoDoubleAcrossTheTickOverlapButAMovedPlanComesAgain)
{
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 30, 59, 500}, QStringLiteral("in the overlap"));
    m_window->Timer3Timer();
    ASSERT_EQ(messages(), std::vector<QString>{QStringLiteral("in the overlap")});
    checkAt({2025, 3, 9}, {14, 30, 59}); // the next tick, 59 s later
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 1u);
    EXPECT_EQ(m_chimes, 1);

    // The plan moves to a later time: its new time is announced.
    PlanRecord moved;
    ForEachPlanBeginningBetween(0, 1e6, [&](const PlanRecord &r) { moved = r; });
    moveBegin(moved.ID, {2025, 3, 9}, {14, 32, 0});
    checkAt({2025, 3, 9}, {14, 31, 58});
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 2u);
    EXPECT_EQ(announced().count({QStringLiteral("2025-03-09 14:32:00"), QStringLiteral("in the overlap")}), 1u);
}

TEST_F(Reminders, LeadTimeAnnouncesThatManyMinutesBefore)
{
    ReminderSettings s = m_window->reminders()->service().settings();
    s.leadMinutes = 10;
    m_window->reminders()->service().setSettings(s);
    checkAt({2025, 3, 9}, {14, 20, 0});
    store({2025, 3, 9}, {14, 30, 30}, QStringLiteral("in ten and a half minutes"));
    store({2025, 3, 9}, {14, 20, 30}, QStringLiteral("in 30 s"));
    store({2025, 3, 9}, {14, 31, 0}, QStringLiteral("in eleven minutes"));
    m_window->Timer3Timer();
    // The title is the begin time, not the moment of the reminder. A plan that begins
    // sooner than the lead is announced at once: it is still to come.
    const std::set<TitleAndMessage> expected
        = {{QStringLiteral("2025-03-09 14:30:30"), QStringLiteral("in ten and a half minutes")},
           {QStringLiteral("2025-03-09 14:20:30"), QStringLiteral("in 30 s")}};
    EXPECT_EQ(announced(), expected);
    EXPECT_EQ(RegReadString(QLatin1String(reminderkeys::LeadMinutes)), QStringLiteral("10"));
}

TEST_F(Reminders, LeadTimeChangesLeaveNoGapAndAnnounceNothingTwice)
{
    // The plans, named by when they begin after 14:00:00.
    const std::pair<const char *, int> plans[] = {
        {"0:30", 30}, {"5:00", 300}, {"9:59", 599}, {"10:30", 630}, {"12:00", 720}};
    struct Step {
        int at;          // seconds after 14:00:00
        int lead;        // minutes, set by the dialog (or stored, across a restart)
        bool restart;    // the program was closed since the step before
        QStringList due; // announced as coming, in order of begin time
        QStringList missed = {}; // announced as already begun
        int addAt = -1;  // a plan "added" stored just before, beginning then
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // A check covers the begin times from the moment last checked up to one minute
    // plus the lead after now.
    const Case cases[] = {
        {"lead unchanged at 0", {{0, 0, false, {"0:30"}}, {59, 0, false, {}}, {299, 0, false, {"5:00"}}}},
        {"lead unchanged at 10",
         {{0, 10, false, {"0:30", "5:00", "9:59", "10:30"}}, {59, 10, false, {}}, {121, 10, false, {"12:00"}}}},
        // The range after the change starts where the last one ended, not ten minutes on.
        {"lead raised while running",
         {{0, 0, false, {"0:30"}}, {59, 10, false, {"5:00", "9:59", "10:30"}}, {118, 10, false, {"12:00"}},
          {177, 10, false, {}}}},
        // Closed at the first check, the lead stored as 10, started eight minutes on:
        // what began meanwhile is missed, what is still to begin comes as itself.
        {"lead raised while closed",
         {{0, 0, false, {"0:30"}}, {480, 10, true, {"9:59", "10:30", "12:00"}, {"5:00"}}, {539, 10, false, {}}}},
        // Announced early under the long lead, never again under the short one.
        {"lead lowered while running",
         {{0, 10, false, {"0:30", "5:00", "9:59", "10:30"}}, {59, 0, false, {}}, {600, 0, false, {}},
          {661, 0, false, {"12:00"}}}},
        {"lead lowered while closed",
         {{0, 10, false, {"0:30", "5:00", "9:59", "10:30"}}, {300, 0, true, {}}, {661, 0, false, {"12:00"}}}},
        // A plan put within the next lead minutes after the check that covered them.
        {"plan added within the lead",
         {{0, 10, false, {"0:30", "5:00", "9:59", "10:30"}}, {59, 10, false, {"added"}, {}, 200},
          {118, 10, false, {"12:00"}}}},
    };
    const auto at = [](int s) { return ClockTime{14, s / 60, s % 60}; };
    const CivilDate day{2025, 3, 9};

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto conn = OpenDataConnection();
            DataSet clear(*conn);
            clear.setCommandText(QStringLiteral("delete from TPlan"));
            clear.execSql();
        }
        for (const char *key : {reminderkeys::LastChecked, reminderkeys::Announced, reminderkeys::Snoozed})
            RegWriteString(QLatin1String(key), QString());
        for (const auto &[title, s] : plans)
            store(day, at(s), QString::fromLatin1(title));

        QStringList due, missed;
        std::unique_ptr<ReminderService> service;
        const auto start = [&](int lead) {
            RegWriteString(QLatin1String(reminderkeys::LeadMinutes), QString::number(lead));
            service = std::make_unique<ReminderService>(m_services.databaseClock);
            QObject::connect(service.get(), &ReminderService::due, service.get(), [&](const ReminderBatch &b) {
                for (const PlanRecord &p : b.plans)
                    due << p.Title.text();
                for (const PlanRecord &p : b.missed)
                    missed << p.Title.text();
            });
        };
        start(c.steps.front().lead);
        for (const Step &step : c.steps) {
            SCOPED_TRACE(step.at);
            if (step.addAt >= 0)
                store(day, at(step.addAt), QStringLiteral("added"));
            checkAt(day, at(step.at));
            if (step.restart) {
                service.reset();
                start(step.lead);
            } else if (service->settings().leadMinutes != step.lead) {
                ReminderSettings changed = service->settings();
                changed.leadMinutes = step.lead;
                service->setSettings(changed);
            }
            due.clear();
            missed.clear();
            ASSERT_TRUE(service->check());
            EXPECT_EQ(due.join(u',').toStdString(), step.due.join(u',').toStdString());
            EXPECT_EQ(missed.join(u',').toStdString(), step.missed.join(u',').toStdString());
        }
    }
}

TEST_F(Reminders, AListOfAnnouncedPlansTooLongForgetsPastOnesFirst)
{
    // A long lead covers many plans still to begin at every check; when the list of
    // announced plans is cut, those must stay in it, or they would come again.
    RegWriteString(QLatin1String(reminderkeys::LeadMinutes), QStringLiteral("10"));
    checkAt({2025, 3, 9}, {14, 0, 0});
    store({2025, 3, 9}, {14, 5, 0}, QStringLiteral("in five minutes"));
    PlanRecord coming;
    ForEachPlanBeginningBetween(0, 1e6, [&](const PlanRecord &r) { coming = r; });
    // Stored first, then 1200 plans of the past hour announced after it.
    QStringList pairs{QStringLiteral("%1:%2").arg(coming.ID).arg(std::llround(coming.BeginDate * 86400000.0))};
    const qint64 anHourAgo = std::llround((m_now - 1.0 / 24) * 86400000.0);
    for (int k = 0; k < 1200; ++k)
        pairs << QStringLiteral("%1:%2").arg(50000 + k).arg(anHourAgo + k * 1000);
    RegWriteString(QLatin1String(reminderkeys::Announced), pairs.join(u';'));
    RegWriteString(QLatin1String(reminderkeys::LastChecked), QString::number(m_now - 59.0 / 86400, 'g', 17));

    ReminderService service(m_services.databaseClock);
    int announcedCount = 0;
    QObject::connect(&service, &ReminderService::due, &service,
                     [&](const ReminderBatch &b) { announcedCount += int(b.plans.size() + b.missed.size()); });
    for (int tick = 0; tick < 3; ++tick) {
        checkAt({2025, 3, 9}, {14, 0, 59 * tick});
        ASSERT_TRUE(service.check());
    }
    EXPECT_EQ(announcedCount, 0);
    const QString kept = RegReadString(QLatin1String(reminderkeys::Announced));
    EXPECT_EQ(kept.count(u';') + 1, 1000);
    EXPECT_TRUE(kept.split(u';').contains(pairs.front()));
}

TEST_F(Reminders, MissedSummaryNamesTheFirstPlansAndHowManyMore)
{
    const auto plan = [](const CivilDate &d, const ClockTime &t, const QString &title) {
        PlanRecord p;
        p.BeginDate = EncodeDateTime(d, t);
        p.Title = title;
        return p;
    };
    std::vector<PlanRecord> night;
    for (int h = 0; h < 8; ++h)
        night.push_back(plan({2025, 3, 10}, {h, 30, 0}, QStringLiteral("night %1").arg(h)));
    std::vector<PlanRecord> acrossMidnight = {
        plan({2025, 3, 9}, {23, 0, 0}, QStringLiteral("late")),
        plan({2025, 3, 9}, {23, 30, 0}, QStringLiteral("later")),
        plan({2025, 3, 10}, {0, 15, 0}, QStringLiteral("next day")),
        plan({2025, 3, 10}, {0, 20, 0}, QStringLiteral("x")),
        plan({2025, 3, 10}, {0, 25, 0}, QStringLiteral("y")),
        plan({2025, 3, 11}, {0, 0, 0}, QStringLiteral("z")),
    };
    std::vector<PlanRecord> longTitles = {
        plan({2025, 3, 10}, {9, 0, 0}, QString(50, u'a')),
        plan({2025, 3, 10}, {9, 1, 0}, QStringLiteral("two\nlines")),
        plan({2025, 3, 10}, {9, 2, 0}, QStringLiteral("abc")),
    };
    std::vector<PlanRecord> midnight = {
        plan({2025, 3, 12}, {0, 0, 0}, QStringLiteral("all day")),
        plan({2025, 3, 12}, {9, 0, 0}, QStringLiteral("b")),
    };
    struct Case {
        const char *name;
        const std::vector<PlanRecord> &missed;
        int textBase;
        QString want;
    };
    const Case cases[] = {
        {"one day, English", night, kTextBaseEnglish,
         QStringLiteral("2025-03-10\n00:30:00 night 0\n01:30:00 night 1\n02:30:00 night 2\n"
                        "\u2026and 5 more, the last at 2025-03-10 07:30:00")},
        {"one day, Simplified Chinese", night, kTextBaseSimplifiedChinese,
         QStringLiteral("2025-03-10\n00:30:00 night 0\n01:30:00 night 1\n02:30:00 night 2\n"
                        "\u2026\u2026另有 5 项，最后一项在 2025-03-10 07:30:00")},
        {"a date line where the day changes; the last on another day with its date", acrossMidnight,
         kTextBaseJapanese,
         QStringLiteral("2025-03-09\n23:00:00 late\n23:30:00 later\n2025-03-10\n00:15:00 next day\n"
                        "\u2026ほか 3 件、最後は 2025-03-11")},
        {"a long text cut, lines joined; no tail when all are named", longTitles, kTextBaseTraditionalChinese,
         QStringLiteral("2025-03-10\n09:00:00 ") + QString(39, u'a') + QChar(0x2026)
             + QStringLiteral("\n09:01:00 two lines\n09:02:00 abc")},
        {"a plan at midnight without a time", midnight, kTextBaseEnglish,
         QStringLiteral("2025-03-12\nall day\n09:00:00 b")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MissedSummaryText(c.missed, c.textBase), c.want) << c.name;
}

TEST_F(Reminders, MissedSummaryOpensTheTaskListOfItsPlans)
{
    checkAt({2025, 3, 9}, {22, 0, 0});
    m_window->Timer3Timer();
    m_window.reset();
    QStringList titles;
    for (int h = 0; h < 8; ++h) {
        titles << QStringLiteral("night %1").arg(h);
        store({2025, 3, 10}, {h, 30, 0}, titles.back());
    }
    store({2025, 3, 10}, {8, 0, 10}, QStringLiteral("now"));
    writeDbsetIni();
    checkAt({2025, 3, 10}, {8, 0, 0});
    m_window = std::make_unique<TFVostrel>(m_services);

    const auto notices = shownNotices();
    ASSERT_EQ(notices.size(), 2u);
    SlidingNotice *summary = notices[0];
    const int textBase = m_window->TextBase;
    EXPECT_EQ(summary->Title, UiText(textBase, TextId::MissedReminders).arg(8));
    // Start-up took the system's date formats.
    const QString firstTwo = DateToStr(EncodeDate(2025, 3, 10)) + u'\n'
        + TimeToStr(EncodeDateTime({2025, 3, 10}, {0, 30, 0})) + QStringLiteral(" night 0\n")
        + TimeToStr(EncodeDateTime({2025, 3, 10}, {1, 30, 0})) + QStringLiteral(" night 1\n");
    EXPECT_TRUE(summary->MessageText.startsWith(firstTwo)) << summary->MessageText.toStdString();
    EXPECT_EQ(summary->OpenText, UiText(textBase, TextId::OpenPlan));
    EXPECT_TRUE(summary->SnoozeText.isEmpty());
    EXPECT_EQ(summary->MessageAlignment, Qt::AlignLeft);
    EXPECT_TRUE(notices[1]->OpenText.isEmpty()); // a single reminder has its snooze only
    // Taller than designed, the summary grows upwards from the lowest place, and the
    // reminder above it stays clear of it.
    const int designed = SlidingNotice::noticeSize().height();
    const int summaryHeight = summary->contentSize().height();
    EXPECT_GT(summaryHeight, designed);
    EXPECT_EQ(summary->finalPosition().y() + summaryHeight, m_window->PopupTop + designed);
    EXPECT_EQ(notices[1]->finalPosition().y() + notices[1]->contentSize().height() + 4, summary->finalPosition().y());

    const auto taskLists = [] {
        std::vector<TFPlanPrint *> v;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TFPlanPrint *>(w); l && l->isVisible())
                v.push_back(l);
        return v;
    };
    ASSERT_TRUE(taskLists().empty());
    summary->setGeometry(QRect(summary->finalPosition(), summary->contentSize()));
    ASSERT_FALSE(summary->openButtonRect().isEmpty());
    QTest::mouseClick(summary, Qt::LeftButton, {}, summary->openButtonRect().center());
    EXPECT_FALSE(summary->isVisible());
    const auto lists = taskLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->windowTitle(), UiText(textBase, TextId::MissedReminders).arg(8));
    QStringList rows;
    for (int i = 0; i < lists[0]->LVUsers->topLevelItemCount(); ++i)
        rows << lists[0]->LVUsers->topLevelItem(i)->text(1);
    EXPECT_EQ(rows, titles);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
    delete lists[0];
}

TEST_F(Reminders, SnoozedReminderComesBackAfterARestart)
{
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 30, 10}, QStringLiteral("snooze me"));
    m_window->Timer3Timer();
    auto notices = shownNotices();
    ASSERT_EQ(notices.size(), 1u);
    SlidingNotice *n = notices[0];
    n->setGeometry(QRect(n->finalPosition(), SlidingNotice::noticeSize()));
    QTest::mouseClick(n, Qt::LeftButton, {}, n->snoozeButtonRect().center());
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(m_window->reminders()->service().snoozed().size(), 1u);

    m_window.reset(); // the program ends and starts again
    checkAt({2025, 3, 9}, {14, 34, 0});
    m_window = std::make_unique<TFVostrel>(m_services);
    m_window->Timer3Timer();
    EXPECT_TRUE(shownNotices().empty());
    checkAt({2025, 3, 9}, {14, 35, 1}); // the default five minutes have passed
    m_window->Timer3Timer();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("snooze me")});
    EXPECT_TRUE(m_window->reminders()->service().snoozed().empty());
    // Announced once more only: the snooze is used up.
    checkAt({2025, 3, 9}, {14, 45, 0});
    m_window->Timer3Timer();
    EXPECT_EQ(shownNotices().size(), 1u);
}

TEST_F(Reminders, StoredValuesThatAreNoNumbersGetDefaults)
{
    struct Case {
        const char *lead, *snooze, *style;
        int wantLead, wantSnooze, wantStyle;
    };
    const Case cases[] = {
        {"", "", "", 0, 5, 0},
        {"15", "10", "1", 15, 10, 1},
        {" 7 ", "30", "0", 7, 30, 0},
        {"abc", "x", "desktop", 0, 5, 0},
        {"-5", "0", "2", 0, 5, 0},
        {"99999999999", "1441", "-1", 0, 5, 0},
        {"1.5", "5min", "1e0", 0, 5, 0},
    };
    for (const Case &c : cases) {
        RegWriteString(QLatin1String(reminderkeys::LeadMinutes), QString::fromLatin1(c.lead));
        RegWriteString(QLatin1String(reminderkeys::SnoozeMinutes), QString::fromLatin1(c.snooze));
        RegWriteString(QLatin1String(reminderkeys::NoticeStyle), QString::fromLatin1(c.style));
        const ReminderSettings s = ReminderSettings::read();
        EXPECT_EQ(s.leadMinutes, c.wantLead) << c.lead;
        EXPECT_EQ(s.snoozeMinutes, c.wantSnooze) << c.snooze;
        EXPECT_EQ(int(s.style), c.wantStyle) << c.style;
    }
    // Unreadable stored state of the check is forgotten, never an error.
    RegWriteString(QLatin1String(reminderkeys::LastChecked), QStringLiteral("yesterday"));
    RegWriteString(QLatin1String(reminderkeys::Announced), QStringLiteral("1:x;;:5;abc"));
    RegWriteString(QLatin1String(reminderkeys::Snoozed), QStringLiteral("[{\"id\":\"one\"}, 3, {"));
    ReminderService service(m_services.databaseClock);
    EXPECT_EQ(service.lastChecked(), 0.0);
    EXPECT_TRUE(service.snoozed().empty());
}

TEST_F(Reminders, DesktopStyleWithoutANotificationServiceShowsTheOwnNotice)
{
    // The tests' session bus address leads nowhere.
    ReminderSettings s = m_window->reminders()->service().settings();
    s.style = NoticeStyle::Desktop;
    m_window->reminders()->service().setSettings(s);
    checkAt({2025, 3, 9}, {14, 30, 0});
    store({2025, 3, 9}, {14, 30, 5}, QStringLiteral("no service"));
    m_window->Timer3Timer();
    EXPECT_EQ(m_chimes, 1); // the chime does not wait for the service's answer
    ASSERT_TRUE(waitFor([] { return !shownNotices().empty(); }));
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("no service")});
    EXPECT_EQ(shownNotices()[0]->finalPosition(), QPoint(m_window->PopupLeft, m_window->PopupTop));
    EXPECT_EQ(m_chimes, 1);
}

TEST_F(Reminders, DialogFromTheMenuItemAboveExitStoresItsChoices)
{
    const auto actions = m_window->PmPop->actions();
    const qsizetype exitAt = actions.indexOf(m_window->N1);
    ASSERT_GT(exitAt, 0);
    QAction *item = actions[exitAt - 1];
    EXPECT_EQ(item, m_window->reminders()->settingsAction());
    EXPECT_EQ(actions[exitAt - 2], m_window->N19); // the items above keep their order

    bool ran = false;
    m_window->reminders()->RunDialog = [&](TFReminders &d) {
        ran = true;
        EXPECT_EQ(d.eLead->value(), 0);
        EXPECT_EQ(d.eSnooze->value(), 5);
        EXPECT_EQ(d.cbStyle->currentIndex(), 1);
        d.eLead->setValue(15);
        d.eSnooze->setValue(10);
        d.cbStyle->setCurrentIndex(0);
        return int(QDialog::Accepted);
    };
    item->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(RegReadString(QLatin1String(reminderkeys::LeadMinutes)), QStringLiteral("15"));
    EXPECT_EQ(RegReadString(QLatin1String(reminderkeys::SnoozeMinutes)), QStringLiteral("10"));
    EXPECT_EQ(RegReadString(QLatin1String(reminderkeys::NoticeStyle)), QStringLiteral("0"));

    // Cancel changes nothing.
    m_window->reminders()->RunDialog = [](TFReminders &d) {
        d.eLead->setValue(1);
        return int(QDialog::Rejected);
    };
    item->trigger();
    EXPECT_EQ(m_window->reminders()->service().settings().leadMinutes, 15);
}

TEST_F(Reminders, SlowAnswerIsAnnouncedWhenItComesAndTheTickDoesNotWaitForIt)
{
    store({2025, 3, 9}, {14, 30, 20}, QStringLiteral("slow server"));
    // The plan table becomes a view that asks the database clock for every row, and
    // the clock waits at a gate off the window's thread, as a statement waits on a
    // slow server: only the fetcher's thread waits.
    {
        auto conn = OpenDataConnection();
        DataSet rename(*conn);
        rename.setCommandText(QStringLiteral("ALTER TABLE TPlan RENAME TO TPlanRows"));
        rename.execSql();
        DataSet view(*conn);
        view.setCommandText(QStringLiteral("CREATE VIEW TPlan AS SELECT *, Now() AS Asked FROM TPlanRows"));
        view.execSql();
    }
    QSemaphore gate;
    const DayNumber now = EncodeDateTime({2025, 3, 9}, {14, 30, 0});
    QThread *const window = QThread::currentThread();
    m_clockHook = [&gate, now, window] {
        if (QThread::currentThread() != window) {
            gate.acquire();
            gate.release();
        }
        return now;
    };
    ReminderService &service = m_window->reminders()->service();
    m_window->Timer3Timer();
    EXPECT_TRUE(service.checking());
    EXPECT_TRUE(announced().empty());
    // The next tick while the first is still out starts nothing more.
    m_window->Timer3Timer();
    gate.release();
    ASSERT_TRUE(waitFor([&] { return !service.checking(); }, 20000));
    const std::set<TitleAndMessage> expected = {{QStringLiteral("2025-03-09 14:30:20"), QStringLiteral("slow server")}};
    EXPECT_EQ(announced(), expected);
    EXPECT_EQ(m_chimes, 1);
    EXPECT_EQ(service.lastChecked(), now);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('|')).toStdString();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No session bus: the desktop's notification service is absent in these tests.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + QDir::temp().filePath(QStringLiteral("vostrel-no-such-bus")).toLocal8Bit());
    VostrelApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
