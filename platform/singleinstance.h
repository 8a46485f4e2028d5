#pragma once
// One running copy per user. The lock is an flock() on a file in the user's runtime
// folder: the kernel drops it when the process ends in any way, kill -9 included, so
// a crashed copy never blocks the next start.

#include <QString>

namespace vostrel {

// True when this process now holds the lock called name (held until the process
// ends); false when another process holds it. When the lock file cannot be made at
// all the answer is true: better a second copy than none.
bool AcquireSingleInstance(const QString &name);

} // namespace vostrel
