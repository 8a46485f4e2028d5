#pragma once
// The main connection and the per-statement connections made from it.

#include "storage/dataaccess.h"

#include <memory>

namespace vostrel {

struct TServerConfig;

// The one message of a connection that cannot be opened for a statement.
inline const char kCantConnect[] = "Can't Connect to DataBase Server";

// The main connection: opened once at start-up, then only the source of the
// connection string for every statement's own connection.
DataConnection &Conn();

// Puts the configured kind's connection string and provider on Conn (closing it).
// An unknown kind leaves the designed provider and an empty string. For the
// embedded kind it readies the file (PrepareDatabaseFile()): it returns the text
// to tell the user once when the file was copied, and throws AppError when the
// file is missing or none is named. The string is set in every case, so that
// later statements try again.
QString ConfigureMainConnection(const TServerConfig &config, const QString &programDir);
// Opens Conn. Throws AppError with the engine's own text (passwords masked); the
// string stays set, so later statements try again. Also fails, with a clear text,
// when the opened database holds no readable table TPlan.
void OpenMainConnection();
// Closes Conn (at exit).
void CloseMainConnection();

// A new open connection with Conn's string, owned by the caller. Throws AppError
// kCantConnect, without the engine's text, when it cannot be opened.
std::unique_ptr<DataConnection> OpenDataConnection();
// The same, giving nothing instead of throwing: every caller stops quietly then.
std::unique_ptr<DataConnection> TryOpenDataConnection();

} // namespace vostrel
