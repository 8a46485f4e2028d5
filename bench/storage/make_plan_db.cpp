// Writes the benchmark database: make_plan_db <file> [plans]
#include "bench/storage/plandbgen.h"
#include "settings/apperror.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_plan_db <file> [plans]\n");
        return 2;
    }
    vostrel::PlanDbShape shape;
    if (argc > 2)
        shape.plans = QByteArray(argv[2]).toInt();
    QElapsedTimer t;
    t.start();
    try {
        vostrel::GeneratePlanDatabase(QString::fromLocal8Bit(argv[1]), shape);
    } catch (const vostrel::AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("%d plans written in %.1f s\n", shape.plans, t.elapsed() / 1000.0);
    return 0;
}
