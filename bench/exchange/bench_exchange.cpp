// Importing a file of 10,000 items into an embedded database, as the command line
// and the menu do it: reading the file, the preview against the stored plans, and
// the one transaction that stores them; and exporting the same 10,000 plans. Each
// iteration imports into a fresh database file. The times are Berlin's.
#include "exchange/icsdocument.h"
#include "exchange/icswriter.h"
#include "exchange/planexchange.h"
#include "exchange/planuid.h"
#include "storage/connection.h"
#include "storage/databasefile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vostrel;

namespace {

constexpr int kItems = 10000;
// Every parse below asks items() for this range, the whole of 2024.
const OccurrenceRange kYear{EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31)};

// Items as clients write them: tasks and events, a zone with its VTIMEZONE, UTC and
// floating times, statuses and priorities, some repeating weekly.
QByteArray BigFile()
{
    // The calendar opens with one VTIMEZONE for the zone that a third of the items name, so those
    // start times refer to a defined zone.
    QByteArray body = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Bench//EN\r\n"
                      "BEGIN:VTIMEZONE\r\nTZID:Asia/Shanghai\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0800\r\n"
                      "TZOFFSETTO:+0800\r\nTZNAME:CST\r\nDTSTART:19700101T000000\r\nEND:STANDARD\r\n"
                      "END:VTIMEZONE\r\n";
    for (int n = 0; n < kItems; ++n) {
        // Even n gives a task and odd n an event, 5,000 of each; STATUS below follows the same
        // parity.
        const QByteArray kind = n % 2 ? "VEVENT" : "VTODO";
        // Adding 100 or 101 and keeping the last two digits pads each part to two places: n = 25
        // gives month "02", day "26" and time "012500".
        const QByteArray month = QByteArray::number(101 + n % 12).right(2);
        const QByteArray day = QByteArray::number(101 + n % 28).right(2);
        const QByteArray time = QByteArray::number(100 + n % 24).right(2) + QByteArray::number(100 + n % 60).right(2) + "00";
        QByteArray start;
        // n % 3 chooses the form of the start: 0 gives a time in the named zone, 1 a UTC time
        // ending in Z, and 2 a floating time.
        switch (n % 3) {
        case 0: start = "DTSTART;TZID=Asia/Shanghai:2024" + month + day + "T" + time; break;
        case 1: start = "DTSTART:2024" + month + day + "T" + time + "Z"; break;
        default: start = "DTSTART:2024" + month + day + "T" + time; break;
        }
        // Every 500th item (n = 0, 500, ..., 9500) repeats weekly four times. That is 20 items in
        // all, and all of them are tasks because n is even.
        body += "BEGIN:" + kind + "\r\nUID:bench-" + QByteArray::number(n) + "@example.com\r\nDTSTAMP:20240101T000000Z\r\n"
            + start + "\r\nSUMMARY:Item " + QByteArray::number(n) + " 计划 with some words to read\r\nPRIORITY:"
            + QByteArray::number(n % 10) + "\r\nSTATUS:" + (n % 2 ? "CONFIRMED" : "NEEDS-ACTION") + "\r\n"
            + (n % 500 == 0 ? "RRULE:FREQ=WEEKLY;COUNT=4\r\n" : "") + "END:" + kind + "\r\n";
    }
    return body + "END:VCALENDAR\r\n";
}

// Points the main connection at a new, empty database file named by n. The connection is closed
// before its string changes and is opened again on the new file.
void UseFreshDatabase(QTemporaryDir &dir, int n)
{
    const QString file = dir.filePath(QStringLiteral("import-%1.db").arg(n));
    CreateDatabaseFile(file);
    Conn().close();
    Conn().setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    OpenMainConnection();
}

void BM_ImportTenThousandItems(benchmark::State &state)
{
    const QByteArray file = BigFile();
    QTemporaryDir dir;
    int n = 0;
    int stored = 0;
    for (auto _ : state) {
        // Creating and opening the new file is kept out of the measured time.
        state.PauseTiming();
        UseFreshDatabase(dir, n++);
        state.ResumeTiming();
        // The timed part is parse, item extraction, preview and store. The store must come after
        // the preview, because it takes the preview's plan.
        const IcsDocument document = IcsDocument::Parse(file);
        const IncomingItems items = document.items(kYear);
        const QString tag = ConfiguredDatabaseTag();
        const ImportPlan plan = PreviewImport(items, tag);
        // Only the last iteration's inserted count survives for the counter.
        stored = StoreImport(items, tag, plan).inserted;
    }
    state.counters["file_bytes"] = double(file.size());
    state.counters["plans_stored"] = stored;
}

void BM_ReadTenThousandItems(benchmark::State &state)
{
    const QByteArray file = BigFile();
    size_t plans = 0;
    for (auto _ : state)
        plans = IcsDocument::Parse(file).items(kYear).plans.size();
    state.counters["plans"] = double(plans);
}

void BM_ExportTenThousandPlans(benchmark::State &state)
{
    QTemporaryDir dir;
    UseFreshDatabase(dir, 0);
    // The 10,000 items are stored once, outside the loop, so each iteration only reads the plans
    // and writes them out.
    const IncomingItems items = IcsDocument::Parse(BigFile()).items(kYear);
    const QString tag = ConfiguredDatabaseTag();
    StoreImport(items, tag, PreviewImport(items, tag));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<PlanRecord> plans = PlansForExport(AllPlansFilter());
        // The stamp is taken anew each iteration, and only the size of the last written text is
        // kept.
        bytes = size_t(WritePlansIcs(plans, tag, QDateTime::currentDateTimeUtc()).size());
    }
    state.counters["file_bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_ImportTenThousandItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadTenThousandItems)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportTenThousandPlans)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // TZ is set before QCoreApplication exists, so the whole run uses Berlin local time.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    // The main connection is closed only after all benchmarks have run.
    Conn().close();
    return 0;
}
