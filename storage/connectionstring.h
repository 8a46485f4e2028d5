#pragma once
// Connection strings: the one each configured database kind puts on the main
// connection, and reading the "key=value;" pairs of such a string.

#include <QString>
#include <QStringList>

#include <vector>

namespace vostrel {

struct TServerConfig;

// Provider of the main connection as designed: the provider for ODBC sources.
inline const char kDesignedProvider[] = "MSDASQL.1";

struct ConnectionSettings {
    QString connectionString; // empty when the kind is unknown
    QString provider;
};

// The string and provider for the configured kind, joined exactly as the kinds
// define them. The Access kind's file is resolved with LookupDatabaseFile() in the
// program folder programDir.
ConnectionSettings BuildConnectionSettings(const TServerConfig &config, const QString &programDir);

struct ConnectionPart {
    QString key;   // as written, trimmed
    QString value; // unquoted
};

// Splits "key=value;key2="quoted;value"" into its pairs. Values may be quoted with
// double or single quotes (a doubled quote inside stands for one).
std::vector<ConnectionPart> ParseConnectionString(const QString &text);
// The value of the first pair whose key matches without regard to case.
QString ConnectionValue(const std::vector<ConnectionPart> &parts, const QString &key,
                        bool *present = nullptr);

// The passwords a connection string carries ("Password", "PWD", also inside
// extended properties).
QStringList ConnectionSecrets(const QString &connectionString);
// The passwords a configuration holds, for MaskSecrets().
QStringList ConfiguredSecrets(const TServerConfig &config);
// Replaces every occurrence of each non-empty secret with asterisks, so that error
// texts shown to the user never carry a password.
QString MaskSecrets(QString text, const QStringList &secrets);

} // namespace vostrel
