#pragma once
// One running copy per user. The lock is an flock() on a file in a folder that only
// this user can write: the kernel drops it when the process ends in any way, kill -9
// included, so a crashed copy never blocks the next start, and no other user can
// create or hold it.

#include <QString>

namespace vostrel {

struct SingleInstanceLock {
    enum class Result {
        Acquired,      // this process holds it until it ends
        HeldByAnother, // another copy of this user runs
        Unavailable,   // no lock can be taken: run no copy, say why
    };
    Result result = Result::Unavailable;
    QString path;  // the lock file
    QString error; // for Unavailable: why
};

// The folder the lock and the running copy's socket live in: "vostrel" in
// $XDG_RUNTIME_DIR when that is a folder of this user's (made, private, when it is
// named but missing), else in the user's cache folder ($XDG_CACHE_HOME, ~/.cache).
// Every start of the same session finds the same folder.
QString SingleInstanceLockDir();

// Takes the lock called name. The folder is made with mode 0700 when missing, made
// private again when this user owns it, and refused when someone else does; the
// lock file must be a plain file of this user's (a folder or a link is refused).
SingleInstanceLock AcquireSingleInstance(const QString &name);

// What the user is told when no lock can be taken (the reason from the lock).
QString SingleInstanceFailureText(const QString &reason);

} // namespace vostrel
