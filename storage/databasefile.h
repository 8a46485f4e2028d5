#pragma once
// The embedded database file before it is opened: made on the very first start,
// copied from beside a program that cannot write there, or reported missing. A
// connection itself never makes a file (see DataConnection::open), so a mistyped
// name or an unmounted disk cannot turn into a new, empty calendar.

#include <QString>

namespace vostrel {

// Makes an empty file that only its user can read and write; the first connection
// to it gives it the plan table. False, with the reason, when the file cannot be
// made; an existing file is left as it is and counts as made.
bool CreateDatabaseFile(const QString &path, QString *error = nullptr);

// Readies the file that [Access] FileName names (LookupDatabaseFile() in the program
// folder programDir). Returns a
// text to tell the user once, when the file was copied into the user's data folder;
// otherwise empty. Throws AppError naming the file and the places looked in when it
// is missing, and naming dbset.ini when no file is named at all.
QString PrepareDatabaseFile(const QString &programDir, const QString &name);

// Copies a database file (with its write-ahead journal, when there is one) to a new
// place, completely or not at all. False, with the reason, on failure.
bool CopyDatabaseFile(const QString &from, const QString &to, QString *error = nullptr);

} // namespace vostrel
