// Helper process of the concurrency test: inserts plans through InsertPlan, one
// after another, and prints the number each got ("id N") or "failed".
// Usage: insertworker <connection string> <count> <start time, ms since the epoch>
#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/plans.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <cstdio>

using namespace vostrel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    Conn().setConnectionString(QString::fromLocal8Bit(argv[1]));
    const int count = QByteArray(argv[2]).toInt();
    const qint64 startAt = QByteArray(argv[3]).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::msleep(1);
    for (int i = 0; i < count; ++i) {
        PlanRecord p;
        p.BeginDate = EncodeDateTime({2030, 1, 1 + i % 28}, {12, 0, 0});
        p.TheYear = 2030;
        p.TheMonth = 1;
        p.TheDay = 1 + i % 28;
        p.TheCell = DayOfWeek(EncodeDate(2030, 1, 1)) + p.TheDay - 1;
        p.Title = QStringLiteral("worker %1 plan %2").arg(QCoreApplication::applicationPid()).arg(i);
        try {
            InsertPlan(p);
        } catch (const AppError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        }
        if (p.ID > 0)
            std::printf("id %d\n", p.ID);
        else
            std::printf("failed\n");
        std::fflush(stdout);
    }
    return 0;
}
