#pragma once
// Where the program's own data files live. Every file the storage layer reads or
// creates by bare name (the INI file, the embedded database) is resolved here, so
// that another place to look can be added in one spot.

#include <QString>

namespace vostrel {

// Folder of the running executable (not the current directory), with a trailing
// separator in the platform's own form.
QString ExecutableDir();
// A file name as the program resolves it: the executable's folder joined with the
// name as written (no folder is added when the caller gives a path).
QString DataFilePath(const QString &name);

// Makes ExecutableDir() report another folder (tests, portable runs); an empty
// text restores the real one.
void SetExecutableDirOverride(const QString &dir);

} // namespace vostrel
