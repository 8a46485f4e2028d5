// The month view on an embedded database of 1,000,000 plans over 30 years whose
// shown month holds 300 of them: the rebuild of the month, start-up to the first
// painted month, and the resident memory of the running program.
//
// Set VOSTREL_PLAN_DB to a file made by make_plan_db to skip generating one. The
// window runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
//   bench_month                      the benchmarks, then start-up in fresh processes
//   bench_month --startup-child ...  (internal) one start-up, measured from inside

#include "app/celltree.h"
#include "app/monthrepeats.h"
#include "app/monthview.h"
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "bench/storage/plandbgen.h"
#include "forms/services.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/planqueries.h"
#include "storage/planrepeats.h"
#include "storage/storagepaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace vostrel;

namespace {

const PlanDbShape kShape; // its crowded month is the one shown
constexpr int kCrowdedDay = 15;

DayNumber shownDay() { return EncodeDate(kShape.crowdedYear, kShape.crowdedMonth, kCrowdedDay); }

// The program folder: dbset.ini, the database and the settings, all private.
void prepareFolder(const QString &folder, const QString &database)
{
    QFile ini(folder + QStringLiteral("/dbset.ini"));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=10000\n[Access]\nFileName=plans.db\n");
    ini.close();
    const QString target = folder + QStringLiteral("/plans.db");
    if (database != target)
        QFile::link(database, target);
    QFile settings(folder + QStringLiteral("/settings.ini"));
    settings.open(QIODevice::WriteOnly | QIODevice::Truncate);
    settings.write("[Software\\vostrel]\nWidth=736\nHeight=580\nUnShow=0\n");
}

// The services of every window here: the folder as program folder, the crowded day
// as today.
Services g_services;

void useFolder(const QString &folder)
{
    qputenv("VOSTREL_SETTINGS", (folder + QStringLiteral("/settings.ini")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder + QStringLiteral("/config")).toLocal8Bit());
    g_services.programFolder = folder;
    g_services.today = [] { return shownDay(); };
}

int monthRows(const TFVostrel &w)
{
    int n = 0;
    for (int cell = 1; cell <= 37; ++cell) {
        if (QTreeWidgetItem *day = w.cellTree(cell)->topLevelItem(0))
            n += day->childCount();
    }
    return n;
}

// Waits until the list of today's cell has painted once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *viewport) { viewport->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void waitForPaint(TFVostrel &w)
{
    const int todayCell = w.FirstWeekdayOfMonth(shownDay()) + kCrowdedDay - 1;
    FirstPaint watch(w.cellTree(todayCell)->viewport());
    w.show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

std::unique_ptr<TFVostrel> g_window;

// The whole rebuild as navigation runs it, hiding and showing the window included.
void BM_RebuildMonth(benchmark::State &state)
{
    TFVostrel &w = *g_window;
    for (auto _ : state)
        w.RebuildMonth(shownDay());
    state.counters["month_rows"] = monthRows(w);
}
BENCHMARK(BM_RebuildMonth)->Unit(benchmark::kMillisecond);

// The rebuild without hiding and showing: layout, captions, plans.
void BM_RebuildMonthSteps(benchmark::State &state)
{
    TFVostrel &w = *g_window;
    for (auto _ : state) {
        w.LayoutGrid();
        w.ShowMonth(shownDay());
        w.LoadMonthPlans(shownDay());
    }
    state.counters["month_rows"] = monthRows(w);
}
BENCHMARK(BM_RebuildMonthSteps)->Unit(benchmark::kMillisecond);

// Start-up in a running application: the window made, shown and painted once.
void BM_StartUpWarm(benchmark::State &state)
{
    for (auto _ : state) {
        TFVostrel w(g_services);
        waitForPaint(w);
    }
}
BENCHMARK(BM_StartUpWarm)->Unit(benchmark::kMillisecond);

// Registered last: the rules stay until the program ends.
// 1,000 repeating plans that reach the shown month, begun over the years before it
// in the mix a calendar collects: lunar and solar birthdays, monthly and weekly
// plans, lunar monthly rites. Made once, removed when the program ends.
int g_rulePlans = 0;

void addRules()
{
    if (g_rulePlans > 0)
        return;
    const DayNumber shownFirst = EncodeDate(kShape.crowdedYear, kShape.crowdedMonth, 1);
    std::vector<PlanRecord> plans;
    ForEachQueriedPlan(MakeQueryFilter(shownFirst - 3650, shownFirst - 1, QString(), -1),
                       [&](const PlanRecord &p) { plans.push_back(p); });
    const size_t step = std::max<size_t>(1, plans.size() / 1000);
    for (size_t i = 0; i < plans.size() && g_rulePlans < 1000; i += step, ++g_rulePlans) {
        RepeatRule rule;
        const int k = g_rulePlans % 20;
        rule.Kind = k < 8 ? RepeatKind::YearlyLunar
            : k < 14 ? RepeatKind::YearlySolar
            : k < 17 ? RepeatKind::Monthly
            : k < 19 ? RepeatKind::Weekly
                     : RepeatKind::MonthlyLunar;
        StoreRepeatRule(plans[i], rule);
    }
}

void removeRules()
{
    if (g_rulePlans == 0)
        return;
    const auto conn = OpenDataConnection();
    DataSet drop(*conn);
    drop.setCommandText(QStringLiteral("DROP TABLE TPlanRepeat"));
    drop.execSql();
    g_rulePlans = 0;
}

// The rebuild steps of the same month with 1,000 repeating plans that reach it.
void BM_RebuildMonthStepsWith1000Rules(benchmark::State &state)
{
    TFVostrel &w = *g_window;
    addRules();
    for (auto _ : state) {
        w.LayoutGrid();
        w.ShowMonth(shownDay());
        w.LoadMonthPlans(shownDay());
    }
    state.counters["month_rows"] = monthRows(w);
    state.counters["rules"] = g_rulePlans;
}
BENCHMARK(BM_RebuildMonthStepsWith1000Rules)->Unit(benchmark::kMillisecond);

// Reading and expanding the month's repeating plans alone (no widgets).
void BM_ReadMonthRepeats(benchmark::State &state)
{
    addRules();
    const DayNumber first = EncodeDate(kShape.crowdedYear, kShape.crowdedMonth, 1);
    size_t occurrences = 0;
    for (auto _ : state) {
        const MonthRepeats r = ReadMonthRepeats(first, first + 29);
        occurrences = r.occurrences.size();
    }
    state.counters["occurrences"] = static_cast<double>(occurrences);
}
BENCHMARK(BM_ReadMonthRepeats)->Unit(benchmark::kMillisecond);

// Milliseconds on the system's monotonic clock, the same in every process.
qint64 monotonicMs()
{
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference();
}

long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// One start-up in this fresh process: from the parent's start of the process to the
// first painted month, on the parent's monotonic clock.
int startupChild(int argc, char **argv)
{
    const qint64 launched = QByteArray(argv[3]).toLongLong();
    VostrelApplication app(argc, argv);
    useFolder(QString::fromLocal8Bit(argv[2]));
    TFVostrel w(g_services);
    waitForPaint(w);
    const qint64 painted = monotonicMs();
    std::printf("%lld %d\n", static_cast<long long>(painted - launched), monthRows(w));
    return 0;
}

void coldStartups(const QString &folder, const QString &self)
{
    std::vector<qint64> times;
    int rows = 0;
    for (int i = 0; i < 7; ++i) {
        QProcess child;
        const qint64 launched = monotonicMs();
        child.start(self, {QStringLiteral("--startup-child"), folder, QString::number(launched)});
        child.waitForFinished(60000);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (out.size() == 2) {
            times.push_back(out[0].toLongLong());
            rows = out[1].toInt();
        }
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) {
        std::printf("start-up in a fresh process: no measurement\n");
        return;
    }
    std::printf("start-up in a fresh process to the first painted month (%d plans shown): "
                "min %lld ms, median %lld ms, max %lld ms over %zu runs\n",
                rows, static_cast<long long>(times.front()),
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.back()),
                times.size());
}

// The program itself, started in the folder, after its start-up has settled.
void residentMemory(const QString &folder)
{
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/vostrel");
    if (!QFileInfo::exists(exe)) {
        std::printf("resident memory: no program beside the benchmark\n");
        return;
    }
    QFile::remove(folder + QStringLiteral("/vostrel"));
    QFile::copy(exe, folder + QStringLiteral("/vostrel"));
    QProcess program;
    program.start(folder + QStringLiteral("/vostrel"), {});
    if (!program.waitForStarted(10000)) {
        std::printf("resident memory: the program did not start\n");
        return;
    }
    // Today's month of the wall clock is shown; the reminder check and the notice
    // run in this time too.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000)
        program.waitForFinished(100);
    if (program.state() != QProcess::Running) {
        std::printf("resident memory: the program ended early (another copy running?)\n");
        return;
    }
    const long kb = residentKb(program.processId());
    int rows = 0;
    ForEachMonthPlan(Today(), [&](const PlanRecord &) { ++rows; });
    std::printf("resident memory of the running program 5 s after its start, showing today's "
                "month with %d plans: %.1f MB\n", rows, kb / 1024.0);
    program.kill();
    program.waitForFinished(5000);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && QByteArray(argv[1]) == "--startup-child")
        return startupChild(argc, argv);

    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path();
    QString database = qEnvironmentVariable("VOSTREL_PLAN_DB");
    if (database.isEmpty()) {
        database = folder + QStringLiteral("/plans.db");
        std::printf("generating %d plans...\n", kShape.plans);
        std::fflush(stdout);
        GeneratePlanDatabase(database, kShape);
    } else {
        database = QFileInfo(database).absoluteFilePath();
    }
    prepareFolder(folder, database);
    useFolder(folder);

    g_window = std::make_unique<TFVostrel>(g_services);
    waitForPaint(*g_window);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    g_window.reset();
    removeRules();

    coldStartups(folder, QCoreApplication::applicationFilePath());
    residentMemory(folder);
    return 0;
}
