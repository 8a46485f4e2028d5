// The task list with 10,000 plans: the query and filling of the list, one sort by
// a header click, and the export of the list to a workbook file.
#include "forms/tfplanprint.h"

#include "forms/xlsxexport.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/plans.h"
#include "storage/planstatements.h"
#include "web/openurl.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vostrel;

namespace {

constexpr int kPlans = 10000;

// Created by FillDatabase and deleted at the end of main, after the connection to its file is
// closed.
QTemporaryDir *g_dir = nullptr;

// 10,000 plans over March 2024 in one transaction, with the program's own insert
// statement.
void FillDatabase()
{
    g_dir = new QTemporaryDir;
    CreateDatabaseFile(g_dir->filePath(QStringLiteral("plans.db")));
    Conn().setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                               + g_dir->filePath(QStringLiteral("plans.db")));
    Conn().setProvider(QStringLiteral("MSDASQL.1"));
    OpenMainConnection();
    const auto conn = OpenDataConnection();
    // All 10,000 inserts share one write transaction, which is committed once after the loop.
    conn->beginWriteTransaction();
    for (int i = 0; i < kPlans; ++i) {
        PlanRecord p;
        // Day runs from 1 to 31, hour is (i / 31) % 24 and minute is (i * 7) % 60: i = 40 gives 10
        // March at 01:40, since 280 % 60 = 40.
        const int day = 1 + i % 31;
        p.BeginDate = EncodeDateTime({2024, 3, day}, {(i / 31) % 24, (i * 7) % 60, 0});
        // i * 7919 % 10000 takes the numbers out of insert order (i = 1 gives 7919, i = 2 gives
        // 5838), and the letter cycles from a to z.
        p.Title = QStringLiteral("Plan %1 任务 %2").arg(i * 7919 % kPlans).arg(QChar(u'a' + i % 26));
        p.TheYear = 2024;
        p.TheMonth = 3;
        p.TheDay = day;
        // The cell is the weekday of 1 March plus the day less one.
        p.TheCell = DayOfWeek(EncodeDate(2024, 3, 1)) + day - 1;
        p.Status = i % 3;
        DataSet insert(*conn);
        // IDs start at 1. The title and begin date go in as named parameters rather than in the
        // statement text.
        insert.setCommandText(InsertPlanStatement(i + 1, p));
        insert.setTextParameter(QStringLiteral(":VTitle"), p.Title);
        insert.setDateTimeParameter(QStringLiteral(":VBeginDate"), p.BeginDate);
        insert.execSql();
    }
    conn->commit();
}

// Builds the list over all of March, which holds every stored plan, and shows it; the benchmarks
// expect 10,000 rows once it returns. WA_DeleteOnClose is off, so the unique_ptr alone owns the
// widget.
std::unique_ptr<TFPlanPrint> ShownList()
{
    auto list = std::make_unique<TFPlanPrint>();
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->TextBase = kTextBaseEnglish;
    list->Filter = MakeQueryFilter(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), QString(), -1);
    list->show();
    return list;
}

// The opener keeps the file from being launched; the file is removed afterwards.
void ExportOnce(const TFPlanPrint &list)
{
    QString written;
    // The replacement opener only records the local path of the file the export hands it and
    // reports success. The previous opener is restored afterwards.
    const UrlOpener previous = SetUrlOpener([&](const QUrl &url) {
        written = url.toLocalFile();
        return true;
    });
    ExportListToExcel(*list.LVUsers, QStringLiteral("Excel"), kTextBaseSimplifiedChinese);
    SetUrlOpener(previous);
    QFile::remove(written);
}

void BM_FillTaskList(benchmark::State &state)
{
    for (auto _ : state) {
        const auto list = ShownList();
        // A row count other than 10,000 marks the run as failed.
        if (list->LVUsers->topLevelItemCount() != kPlans)
            state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = kPlans;
}
BENCHMARK(BM_FillTaskList)->Unit(benchmark::kMillisecond);

void BM_ExportTaskList(benchmark::State &state)
{
    const auto list = ShownList();
    for (auto _ : state)
        ExportOnce(*list);
    state.counters["rows"] = kPlans;
}
BENCHMARK(BM_ExportTaskList)->Unit(benchmark::kMillisecond);

void BM_FillAndExportTaskList(benchmark::State &state)
{
    for (auto _ : state) {
        const auto list = ShownList();
        ExportOnce(*list);
    }
    state.counters["rows"] = kPlans;
}
BENCHMARK(BM_FillAndExportTaskList)->Unit(benchmark::kMillisecond);

void BM_SortByContentClick(benchmark::State &state)
{
    const auto list = ShownList();
    for (auto _ : state)
        list->LVUsersColumnClick(1);
    state.counters["rows"] = kPlans;
}
BENCHMARK(BM_SortByContentClick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is used only when the environment names no platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir cache;
    // Caches go to a temporary folder that is removed when main returns.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    SetProcessDateFormats(QLatin1Char('-'));
    FillDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Conn().close();
    // The folder, and the database file in it, are deleted only after the connection is closed.
    delete g_dir;
    return 0;
}
