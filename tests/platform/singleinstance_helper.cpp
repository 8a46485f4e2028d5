// Second process for the single-instance test: tries the lock named by its argument,
// prints "locked <path>", "busy" or "unavailable: <why>", and when locked waits to be
// killed.
#include "platform/singleinstance.h"

#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    using Result = vostrel::SingleInstanceLock::Result;
    const vostrel::SingleInstanceLock lock = vostrel::AcquireSingleInstance(QString::fromLocal8Bit(argv[1]));
    switch (lock.result) {
    case Result::Acquired:
        std::printf("locked %s\n", qPrintable(lock.path));
        break;
    case Result::HeldByAnother:
        std::printf("busy\n");
        break;
    case Result::Unavailable:
        std::printf("unavailable: %s\n", qPrintable(lock.error));
        break;
    }
    std::fflush(stdout);
    if (lock.result != Result::Acquired)
        return 0;
    for (;;)
        pause();
}
