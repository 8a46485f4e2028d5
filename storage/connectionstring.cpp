#include "storage/connectionstring.h"

#include "storage/serverconfig.h"
#include "storage/storagepaths.h"

#include <algorithm>

namespace vostrel {

ConnectionSettings BuildConnectionSettings(const TServerConfig &c, const QString &programDir)
{
    ConnectionSettings s;
    s.provider = QString::fromLatin1(kDesignedProvider);
    switch (c.DBType) {
    case int(DatabaseKind::SqlServer):
        if (c.SQLServer.UserName.isEmpty()) {
            // The user ID carries the server name; the operating-system login ignores it.
            s.connectionString =
                QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Persist Security Info=False;User ID=")
                + c.SQLServer.ServerName + QStringLiteral(";Initial Catalog=") + c.SQLServer.DataBase
                + QStringLiteral(";Data Source=") + c.SQLServer.ServerName;
        } else {
            s.connectionString = QStringLiteral("Provider=SQLOLEDB.1;Password=") + c.SQLServer.PassWord
                + QStringLiteral(";User ID=") + c.SQLServer.UserName + QStringLiteral(";Initial Catalog=")
                + c.SQLServer.DataBase + QStringLiteral(";Data Source=") + c.SQLServer.ServerName
                + QStringLiteral(";Persist Security Info=True");
        }
        s.provider = QStringLiteral("SQLOLEDB");
        break;
    case int(DatabaseKind::Oracle):
        s.connectionString = QStringLiteral("Provider=") + c.ORACLE.Provider + QStringLiteral(";Password=")
            + c.ORACLE.Password + QStringLiteral(";User ID=") + c.ORACLE.UserId
            + QStringLiteral(";Data Source=") + c.ORACLE.DataSource
            + QStringLiteral(";Persist Security Info=True");
        break;
    case int(DatabaseKind::DataLink):
        s.connectionString = QStringLiteral("FILE NAME=") + c.MYSQL.FileName;
        break;
    case int(DatabaseKind::Access):
        s.connectionString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
            + LookupDatabaseFile(programDir, c.Access.FileName).path + QStringLiteral(";Persist Security Info=False");
        break;
    default:
        break; // no string: opening fails
    }
    return s;
}

std::vector<ConnectionPart> ParseConnectionString(const QString &text)
{
    std::vector<ConnectionPart> parts;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A piece without "=" carries nothing; skip it.
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        ConnectionPart part;
        part.key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i].isSpace())
            ++i;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        part.value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                part.value += text[i++];
            }
            const qsizetype next = text.indexOf(u';', i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = text.indexOf(u';', i);
            part.value = text.mid(i, next < 0 ? -1 : next - i).trimmed();
            i = next < 0 ? n : next + 1;
        }
        if (!part.key.isEmpty())
            parts.push_back(std::move(part));
    }
    return parts;
}

QString ConnectionValue(const std::vector<ConnectionPart> &parts, const QString &key, bool *present)
{
    for (const ConnectionPart &p : parts) {
        if (p.key.compare(key, Qt::CaseInsensitive) == 0) {
            if (present)
                *present = true;
            return p.value;
        }
    }
    if (present)
        *present = false;
    return QString();
}

QStringList ConnectionSecrets(const QString &connectionString)
{
    QStringList secrets;
    for (const ConnectionPart &p : ParseConnectionString(connectionString)) {
        const QString key = p.key.toLower();
        if ((key == QLatin1String("password") || key == QLatin1String("pwd")) && !p.value.isEmpty())
            secrets << p.value;
        if (key == QLatin1String("extended properties"))
            secrets << ConnectionSecrets(p.value);
    }
    return secrets;
}

QStringList ConfiguredSecrets(const TServerConfig &config)
{
    QStringList s;
    for (const QString &p : {config.SQLServer.PassWord, config.ORACLE.Password}) {
        if (!p.isEmpty())
            s << p;
    }
    return s;
}

QString MaskSecrets(QString text, const QStringList &secrets)
{
    // Longest first, so that a password containing another is masked whole.
    QStringList sorted = secrets;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : sorted) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("****"));
    }
    return text;
}

} // namespace vostrel
