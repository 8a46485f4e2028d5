// The plan statements on an embedded database of 1,000,000 plans over 30 years.
// Each iteration is the whole operation as the program runs it, opening and
// releasing its own connection. Set VOSTREL_PLAN_DB to reuse a generated file
// (make_plan_db); otherwise one is generated in a temporary folder first.
#include "bench/storage/plandbgen.h"
#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/dbclock.h"
#include "storage/planqueries.h"
#include "storage/plans.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace vostrel;

namespace {

const PlanDbShape kShape;

double tableRows()
{
    auto conn = OpenDataConnection();
    DataSet ds(*conn);
    ds.setCommandText(QStringLiteral("select count(*) as N from TPlan"));
    ds.open();
    return ds.fieldAsInteger(QStringLiteral("N"));
}

void BM_InsertPlan(benchmark::State &state)
{
    const double rows = tableRows();
    PlanRecord p;
    p.BeginDate = EncodeDateTime({2095, 5, 17}, {9, 15, 0}); // outside the other benchmarks' days
    p.TheYear = 2095;
    p.TheMonth = 5;
    p.TheDay = 17;
    p.TheCell = DayOfWeek(EncodeDate(2095, 5, 1)) + 16;
    p.Title = QStringLiteral("A new plan typed in the editor");
    for (auto _ : state) {
        PlanRecord r = p;
        InsertPlan(r);
        if (r.ID < 0)
            state.SkipWithError("insert failed");
    }
    state.counters["table_rows"] = rows;
}

void BM_MonthPlans(benchmark::State &state)
{
    const double rows = tableRows();
    const DayNumber month = EncodeDate(kShape.crowdedYear, kShape.crowdedMonth, 1);
    int n = 0;
    for (auto _ : state) {
        n = 0;
        ForEachMonthPlan(month, [&](const PlanRecord &r) { n += r.ID > 0; });
    }
    state.counters["table_rows"] = rows;
    state.counters["month_rows"] = n;
}

void BM_ReminderCheck(benchmark::State &state)
{
    const double rows = tableRows();
    // Ten seconds before a stored plan, so the check finds it.
    DayNumber planBegin = 0;
    {
        auto conn = OpenDataConnection();
        DataSet ds(*conn);
        ds.setCommandText(QStringLiteral("select BeginDate from TPlan where ID=500000"));
        ds.open();
        planBegin = ds.fieldAsDateTime(QStringLiteral("BeginDate"));
    }
    SetDatabaseClock([=] { return planBegin - 10.0 / 86400; });
    int n = 0;
    for (auto _ : state) {
        n = 0;
        ForEachDuePlan([&](const PlanRecord &) { ++n; });
    }
    SetDatabaseClock(nullptr);
    state.counters["table_rows"] = rows;
    state.counters["due_rows"] = n;
}

// The check as the reminders run it: from the moment last checked to a minute ahead,
// at a normal 59-second tick and after a night asleep.
void BM_ReminderRange(benchmark::State &state)
{
    const double rows = tableRows();
    DayNumber planBegin = 0;
    {
        auto conn = OpenDataConnection();
        DataSet ds(*conn);
        ds.setCommandText(QStringLiteral("select BeginDate from TPlan where ID=500000"));
        ds.open();
        planBegin = ds.fieldAsDateTime(QStringLiteral("BeginDate"));
    }
    const DayNumber now = planBegin - 10.0 / 86400;
    const DayNumber last = now - double(state.range(0)) / 86400;
    int n = 0;
    for (auto _ : state) {
        n = 0;
        ForEachPlanBeginningBetween(last, now + 1.0 / (24 * 60), [&](const PlanRecord &) { ++n; });
    }
    state.counters["table_rows"] = rows;
    state.counters["due_rows"] = n;
}

void BM_QueryThirtyDays(benchmark::State &state)
{
    const double rows = tableRows();
    // The query dialog's default: today minus 30 days to today.
    const DayNumber today = EncodeDate(2015, 3, 31);
    const QueryFilter f = MakeQueryFilter(today - 30, today, QString(), -1);
    int n = 0;
    for (auto _ : state) {
        n = 0;
        ForEachQueriedPlan(f, [&](const PlanRecord &) { ++n; });
    }
    state.counters["table_rows"] = rows;
    state.counters["query_rows"] = n;
}

// Read-only ones first, so that their table is exactly the generated one.
BENCHMARK(BM_MonthPlans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReminderCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReminderRange)->Arg(59)->Arg(8 * 3600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryThirtyDays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<QTemporaryDir> dir;
    QString path = qEnvironmentVariable("VOSTREL_PLAN_DB");
    try {
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            if (path.isEmpty()) {
                dir = std::make_unique<QTemporaryDir>();
                path = dir->filePath(QStringLiteral("plans.db"));
            }
            QElapsedTimer t;
            t.start();
            GeneratePlanDatabase(path, kShape);
            std::printf("generated %d plans over %d years in %.1f s\n", kShape.plans, kShape.years,
                        t.elapsed() / 1000.0);
        }
        Conn().setConnectionString(EmbeddedConnectionString(path));
        OpenMainConnection();
    } catch (const AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseMainConnection();
    return 0;
}
