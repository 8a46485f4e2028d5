#pragma once
// Where the program's own data files live. Every file the storage layer reads or
// creates by bare name (the INI file, the embedded database) is resolved here, so
// that another place to look can be added in one spot. The program folder is handed
// in (the main window's services carry it): tests and portable runs give their own.

#include <QString>
#include <QStringList>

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

// Name of the embedded database in the configuration the program ships with. Only
// this file is ever made by the program, on its very first start.
inline constexpr char kDefaultDatabaseName[] = "vostrel.db";

// Where the embedded database named by the configuration lives.
struct DatabaseFileLookup {
    enum class State {
        Found,       // `path` is there
        CopyNeeded,  // only beside a program whose folder cannot be written: copy
                     // `source` to `path` in the user's data folder before use
        MakeDefault, // the default file, nowhere yet: make it at `path`
        Missing,     // not there: `path` is where it is expected
    };
    State state = State::Missing;
    QString path;
    QString source;
    // The folders a relative name was looked for in (user's first), for messages.
    QStringList places;
};

// An absolute name is used as it stands. A relative one is looked for in
// UserDataDir(), then in the program folder. Reads the file system, changes nothing.
DatabaseFileLookup LookupDatabaseFile(const QString &programDir, const QString &name);

} // namespace vostrel
