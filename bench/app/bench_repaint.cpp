// Repainting the whole main window at its designed size, 736 by 580: plain, with the
// see-through cells over the background picture, and with the colour key on, where
// every repaint also renders the window again, scans it and sets the window shape.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/colourkeyshape.h"
#include "app/imagepanel.h"
#include "app/tfvostrel.h"
#include "app/windowlayering.h"
#include "forms/services.h"
#include "settings/registry.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vostrel;

namespace {

// The window's database and files go to a temporary folder, not beside the program.
Services g_services;

// Every cell with its day node and two entries, as a busy month shows them.
std::unique_ptr<TFVostrel> busyWindow(bool colourKey)
{
    RegWriteString(QStringLiteral("Width"), QStringLiteral("736"));
    RegWriteString(QStringLiteral("Height"), QStringLiteral("580"));
    RegWriteString(QStringLiteral("TransparentColor"), colourKey ? QStringLiteral("1") : QStringLiteral("0"));
    auto w = std::make_unique<TFVostrel>(g_services);
    w->ApplyAppearance(w->Appearance);
    for (int n = 1; n <= 37; ++n) {
        // The shown month's day node where there is one, else one of our own.
        QTreeWidgetItem *day = w->cellTree(n)->topLevelItem(0);
        if (!day) {
            day = new QTreeWidgetItem(QStringList{QStringLiteral("%1 初%2").arg(n).arg(n % 10)});
            SetNodeStateIndex(day, kDayNodeState);
            w->cellTree(n)->addTopLevelItem(day);
        }
        for (const char *text : {"09:00 Dentist", "18:30 写报告"}) {
            auto *entry = new QTreeWidgetItem(day, QStringList{QString::fromUtf8(text)});
            SetNodeStateIndex(entry, kPlanEntryState);
        }
        day->setExpanded(true);
    }
    w->show();
    QApplication::processEvents();
    return w;
}

void BM_RepaintSeeThrough(benchmark::State &state)
{
    auto w = busyWindow(false);
    for (auto _ : state)
        w->repaint();
}
BENCHMARK(BM_RepaintSeeThrough)->Unit(benchmark::kMillisecond);

// The shape is the same every time: render, scan and compare.
void BM_RepaintColourKey(benchmark::State &state)
{
    auto w = busyWindow(true);
    for (auto _ : state)
        w->repaint();
    state.counters["shape_rects"] = w->windowHandle()->mask().rectCount();
}
BENCHMARK(BM_RepaintColourKey)->Unit(benchmark::kMillisecond);

// A text changes before every repaint, so the shape is set anew each time.
void BM_RepaintColourKeyNewShape(benchmark::State &state)
{
    auto w = busyWindow(true);
    QTreeWidgetItem *entry = w->cellTree(20)->topLevelItem(0)->child(0);
    int i = 0;
    for (auto _ : state) {
        entry->setText(0, (++i & 1) ? QStringLiteral("09:00 Dentist") : QStringLiteral("09:00 Meeting room B"));
        w->repaint();
    }
}
BENCHMARK(BM_RepaintColourKeyNewShape)->Unit(benchmark::kMillisecond);

void BM_NonKeyRegion(benchmark::State &state)
{
    auto w = busyWindow(true);
    const QImage frame = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb key = w->layering().transparentColorValue().rgb();
    for (auto _ : state)
        benchmark::DoNotOptimize(NonKeyRegion(frame, key));
}
BENCHMARK(BM_NonKeyRegion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("VOSTREL_SETTINGS", dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    // The program's default files in a folder of the run's own: its database is made
    // there, not beside the build's executables.
    for (const char *name : {"dbset.ini", "girl.JPG"})
        QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name),
                    dir.filePath(QLatin1String(name)));
    g_services.programFolder = dir.path();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
