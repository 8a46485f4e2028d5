#pragma once
// Ending the program cleanly on SIGTERM, SIGINT and SIGHUP: the signal handler only
// writes a byte into a pipe (the one thing a handler may safely do); the event loop
// reads it and quits, so the program leaves through its normal exit path and the
// single-instance lock and the settings file are released as on Exit.

#include <functional>

namespace vostrel {

// Installs the handlers once; onSignal runs on the event loop's thread, given the
// signal number. False when the pipe or a handler could not be set up.
bool InstallQuitSignalHandlers(std::function<void(int)> onSignal);

// Whether one of those signals has arrived (and been handed to onSignal).
bool QuitSignalReceived();

} // namespace vostrel
