#include "storage/connectionresolve.h"

#include "settings/apperror.h"
#include "storage/connectionstring.h"
#include "storage/datalink.h"

namespace vostrel {

namespace {

// "Microsoft.Jet.OLEDB.4.0" -> "microsoft.jet.oledb": version numbers do not matter.
QString providerFamily(const QString &provider)
{
    QStringList pieces = provider.trimmed().toLower().split(u'.');
    while (pieces.size() > 1) {
        bool numeric = false;
        pieces.back().toInt(&numeric);
        if (!numeric)
            break;
        pieces.removeLast();
    }
    return pieces.join(u'.');
}

QString userPart(const std::vector<ConnectionPart> &parts)
{
    QString s;
    const QString user = ConnectionValue(parts, QStringLiteral("User ID"));
    const QString password = ConnectionValue(parts, QStringLiteral("Password"));
    if (!user.isEmpty())
        s += OdbcPair(QStringLiteral("UID"), user);
    if (!password.isEmpty())
        s += OdbcPair(QStringLiteral("PWD"), password);
    return s;
}

QString requireDataSource(const std::vector<ConnectionPart> &parts)
{
    const QString source = ConnectionValue(parts, QStringLiteral("Data Source")).trimmed();
    if (source.isEmpty())
        throw AppError(QStringLiteral("The connection names no data source"));
    return source;
}

ResolvedConnection resolve(const QString &connectionString, const QString &defaultProvider,
                           bool allowDataLink)
{
    const std::vector<ConnectionPart> parts = ParseConnectionString(connectionString);
    ResolvedConnection r;
    r.secrets = ConnectionSecrets(connectionString);

    bool isLink = false;
    const QString linkFile = ConnectionValue(parts, QStringLiteral("File Name"), &isLink);
    if (isLink && allowDataLink) {
        ResolvedConnection inner = resolve(ReadDataLinkFile(linkFile), defaultProvider, false);
        inner.secrets << r.secrets;
        return inner;
    }

    bool named = false;
    QString provider = ConnectionValue(parts, QStringLiteral("Provider"), &named);
    if (!named)
        provider = defaultProvider;
    const QString family = providerFamily(provider);

    if (family == QLatin1String("microsoft.jet.oledb")) {
        r.engine = DataEngine::Sqlite;
        r.target = ConnectionValue(parts, QStringLiteral("Data Source"));
        if (r.target.isEmpty())
            throw AppError(QStringLiteral("The connection names no database file"));
        return r;
    }

    r.engine = DataEngine::Odbc;
    if (family == QLatin1String("sqloledb")) {
        QString server = requireDataSource(parts);
        QString port;
        // "host,port" is how SQL Server clients write a port.
        const qsizetype comma = server.indexOf(u',');
        if (comma >= 0) {
            port = server.mid(comma + 1).trimmed();
            server = server.left(comma).trimmed();
        }
        r.target = OdbcPair(QStringLiteral("DRIVER"), QString::fromLatin1(kFreeTdsDriver))
            + OdbcPair(QStringLiteral("SERVER"), server);
        if (!port.isEmpty())
            r.target += OdbcPair(QStringLiteral("PORT"), port);
        const QString catalog = ConnectionValue(parts, QStringLiteral("Initial Catalog"));
        if (!catalog.isEmpty())
            r.target += OdbcPair(QStringLiteral("DATABASE"), catalog);
        if (ConnectionValue(parts, QStringLiteral("Integrated Security")).compare(
                QLatin1String("SSPI"), Qt::CaseInsensitive) == 0)
            r.target += OdbcPair(QStringLiteral("Trusted_Connection"), QStringLiteral("Yes"));
        else
            r.target += userPart(parts);
        r.target += OdbcPair(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
        return r;
    }
    if (family == QLatin1String("oraoledb.oracle") || family == QLatin1String("msdaora")) {
        r.target = OdbcPair(QStringLiteral("DSN"), requireDataSource(parts)) + userPart(parts);
        return r;
    }
    if (family == QLatin1String("msdasql")) {
        // A data link may carry a whole ODBC string in its extended properties.
        const QString extended = ConnectionValue(parts, QStringLiteral("Extended Properties")).trimmed();
        if (!extended.isEmpty()) {
            const auto inner = ParseConnectionString(extended);
            bool hasDsn = false;
            bool hasDriver = false;
            ConnectionValue(inner, QStringLiteral("DSN"), &hasDsn);
            ConnectionValue(inner, QStringLiteral("DRIVER"), &hasDriver);
            if (!hasDsn && !hasDriver)
                throw AppError(QStringLiteral("The connection names no data source"));
            r.target = extended;
            if (!r.target.endsWith(u';'))
                r.target += u';';
            bool hasUid = false;
            ConnectionValue(inner, QStringLiteral("UID"), &hasUid);
            if (!hasUid)
                r.target += userPart(parts);
            return r;
        }
        r.target = OdbcPair(QStringLiteral("DSN"), requireDataSource(parts)) + userPart(parts);
        const QString catalog = ConnectionValue(parts, QStringLiteral("Initial Catalog"));
        if (!catalog.isEmpty())
            r.target += OdbcPair(QStringLiteral("DATABASE"), catalog);
        return r;
    }
    if (provider.trimmed().isEmpty())
        throw AppError(QStringLiteral("The connection names no provider"));
    throw AppError(QStringLiteral("Provider cannot be found: %1").arg(provider));
}

} // namespace

QString OdbcPair(const QString &key, const QString &value)
{
    const bool needsBraces = value.contains(u';') || value.contains(u'{') || value.contains(u'}')
        || value.contains(u'=') || value != value.trimmed();
    if (!needsBraces)
        return key + u'=' + value + u';';
    QString v = value;
    v.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return key + QStringLiteral("={") + v + QStringLiteral("};");
}

ResolvedConnection ResolveConnection(const QString &connectionString, const QString &provider)
{
    return resolve(connectionString, provider, true);
}

} // namespace vostrel
