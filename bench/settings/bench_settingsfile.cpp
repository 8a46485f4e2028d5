// Start-up's reading of the settings: every stored value of the program read once,
// from a settings file of ordinary size and from one grown to about 98 MB by lines
// the program does not know (a hand-edited or damaged file). Each iteration starts
// from a file the program has not read yet, as a new start does.
#include "settings/registry.h"
#include "settings/settingkeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vostrel;

namespace {

// The values a start reads (settings/settingkeys.h).
const char *const kNames[] = {
    "Top", "Left", "FormFont", "FormColor", "OverColor", "DoingColor", "WaitColor", "WeekColor",
    "OtherColor", "UnShow", "WindowShow", "AlphaBlend", "TransparentColor", "AllScreen",
    "AlphaBlendValue", "Width", "Height", "Face",
};

void writeSettings(const QString &path, qint64 fillerBytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray filler = "; a line the program does not know, kept as it is when the file is written\n";
    QByteArray block;
    while (block.size() < (1 << 20))
        block += filler;
    for (qint64 written = 0; written < fillerBytes; written += block.size())
        f.write(block);
    f.write("[Software\\vostrel]\n");
    for (const char *name : kNames)
        f.write(QByteArray(name) + "=1\n");
}

void readAll(benchmark::State &state, qint64 fillerBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    writeSettings(path, fillerBytes);
    qputenv("VOSTREL_SETTINGS", QFile::encodeName(path));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh file each round: the same bytes under a new name.
        const QString fresh = dir.filePath(QStringLiteral("settings%1.ini").arg(++round));
        QFile::copy(path, fresh);
        qputenv("VOSTREL_SETTINGS", QFile::encodeName(fresh));
        state.ResumeTiming();
        int found = 0;
        for (const char *name : kNames)
            found += !RegReadString(QLatin1String(name)).isEmpty();
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        QFile::remove(fresh);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(fillerBytes) / 1e6;
}

void BM_ReadStartupSettings_Small(benchmark::State &state) { readAll(state, 0); }
void BM_ReadStartupSettings_98MB(benchmark::State &state) { readAll(state, qint64(98) * 1000 * 1000); }

BENCHMARK(BM_ReadStartupSettings_Small)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStartupSettings_98MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
