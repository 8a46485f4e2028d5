// Second process for the single-instance test: tries the lock named by its argument,
// prints "locked" or "busy", and when locked waits to be killed.
#include "platform/singleinstance.h"

#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const bool locked = vostrel::AcquireSingleInstance(QString::fromLocal8Bit(argv[1]));
    std::printf(locked ? "locked\n" : "busy\n");
    std::fflush(stdout);
    if (!locked)
        return 0;
    for (;;)
        pause();
}
