#pragma once
// The program's command line, for backups and scripts: exporting plans to an
// iCalendar file and importing one, without a display and without the calendar's
// single-instance lock (they may run while the calendar is open).

#include <optional>

namespace vostrel {

// Runs the command the arguments ask for (--export-ics, --import-ics, --help) and
// gives its exit status: 0 done, 1 failed (one line on standard error says why), 2
// wrong use. Nothing when the arguments name none of them: the calendar starts.
std::optional<int> RunCommandLine(int &argc, char **argv);

} // namespace vostrel
