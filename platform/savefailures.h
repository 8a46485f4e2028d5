#pragma once
// Files the program keeps (the settings, the session start entry, the background
// picture) are saved at the moment a choice changes, from menus, dialogs and timers
// alike. A save that fails keeps the old file (platform/atomicfile.h) and is noted
// here; the error boundary (forms/errorboundary.h) shows each file's first failure
// once per run, so that a full disk does not raise a box at every change.

#include <QString>

namespace vostrel {

// Notes that the file at path could not be saved; text is what the user is told.
// Only the first note of each file in a run is ever shown.
void NoteSaveFailure(const QString &path, const QString &text);

// The texts of the failures not shown yet, one per line (empty when none); they
// count as shown from now on.
QString TakeSaveFailureText();

} // namespace vostrel
