#pragma once
// Where the program's own data files live. Every file the storage layer reads or
// creates by bare name (the INI file, the embedded database) is resolved here, so
// that another place to look can be added in one spot. The program folder is handed
// in (the main window's services carry it): tests and portable runs give their own.

#include <QString>

namespace vostrel {

// Folder of the running executable (not the current directory), with a trailing
// separator in the platform's own form.
QString ExecutableDir();
// The user's own data folder, $XDG_DATA_HOME/vostrel/ (with a trailing separator).
// An installed program cannot write beside its executable; what it writes goes here.
QString UserDataDir();

// The folder the program writes its files into: the program folder when it can be
// written, else UserDataDir() (made when missing).
QString WritableDataDir(const QString &programDir);

// A file the program writes (the embedded database, a chosen picture): the copy in
// UserDataDir() when there is one, else the name in WritableDataDir(). The name is
// joined as written (a name with a folder part stays relative to that folder).
QString DataFilePath(const QString &programDir, const QString &name);

// A file the program only reads (dbset.ini, the background picture): the copy in
// UserDataDir() when there is one, else the one in the program folder.
QString LookupFilePath(const QString &programDir, const QString &name);

} // namespace vostrel
