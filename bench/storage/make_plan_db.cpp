// Writes the benchmark database:
//   make_plan_db <file> [plans [crowded-plans [crowded-year crowded-month]]]
#include "bench/storage/plandbgen.h"
#include "settings/apperror.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a file name it prints the usage and exits with 2, which differs from the 1 returned
    // for a failed generation.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_plan_db <file> [plans [crowded-plans [crowded-year crowded-month]]]\n");
        return 2;
    }
    vostrel::PlanDbShape shape;
    if (argc > 2)
        shape.plans = QByteArray(argv[2]).toInt();
    if (argc > 3)
        shape.crowdedPlans = QByteArray(argv[3]).toInt();
    // Year and month are read only as a pair. A fourth argument alone is ignored, and the default
    // month stays.
    if (argc > 5) {
        shape.crowdedYear = QByteArray(argv[4]).toInt();
        shape.crowdedMonth = QByteArray(argv[5]).toInt();
    }
    QElapsedTimer t;
    t.start();
    try {
        vostrel::GeneratePlanDatabase(QString::fromLocal8Bit(argv[1]), shape);
    } catch (const vostrel::AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    // Reports the plan count asked for and the elapsed seconds.
    std::printf("%d plans written in %.1f s\n", shape.plans, t.elapsed() / 1000.0);
    return 0;
}
