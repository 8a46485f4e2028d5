#include "exchange/planuid.h"

#include "settings/apperror.h"
#include "storage/connection.h"
#include "storage/connectionresolve.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace vostrel {

namespace {

constexpr char kUidDomain[] = "@vostrel";
constexpr int kTagDigits = 12;

QString TwoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

} // namespace

long long BeginSeconds(DayNumber begin) { return std::llround(begin * 86400.0); }

QString DatabaseTag(const QString &connectionString, const QString &provider)
{
    ResolvedConnection r;
    try {
        r = ResolveConnection(connectionString, provider);
    } catch (const AppError &) {
        return {};
    }
    QString where;
    if (r.engine == DataEngine::Sqlite) {
        const QFileInfo info(r.target);
        const QString canonical = info.canonicalFilePath();
        where = QStringLiteral("sqlite:") + (canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    } else {
        // Passwords change without the database changing; names of servers, data
        // sources and databases are compared without regard to case, as ODBC does.
        QString target = r.target;
        for (const QString &secret : r.secrets)
            if (!secret.isEmpty())
                target.replace(secret, QString());
        where = QStringLiteral("odbc:") + target.toLower();
    }
    const QByteArray hash = QCryptographicHash::hash(where.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hash.left(kTagDigits));
}

QString ConfiguredDatabaseTag() { return DatabaseTag(Conn().connectionString(), Conn().provider()); }

QString PlanUid(const PlanRecord &plan, const QString &tag)
{
    // Whole seconds, as the file writes the begin.
    const DayNumber begin = double(BeginSeconds(plan.BeginDate)) / 86400.0;
    const CivilDate d = DecodeDate(begin);
    const ClockTime t = DecodeTime(begin);
    return QString::number(plan.ID) + u'-' + QString::number(d.year).rightJustified(4, u'0') + TwoDigits(d.month)
        + TwoDigits(d.day) + u'T' + TwoDigits(t.hour) + TwoDigits(t.minute) + TwoDigits(t.second) + u'-' + tag
        + QLatin1String(kUidDomain);
}

std::optional<OwnUid> ParsePlanUid(const QString &uid)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,10})-(\\d{4})(\\d{2})(\\d{2})T(\\d{2})(\\d{2})(\\d{2})-([0-9a-f]{%1})@vostrel$")
            .arg(kTagDigits));
    const QRegularExpressionMatch m = pattern.match(uid);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const long long id = m.captured(1).toLongLong(&ok);
    if (!ok || id > 2147483647LL)
        return std::nullopt;
    const int year = m.captured(2).toInt(), month = m.captured(3).toInt(), day = m.captured(4).toInt();
    const int hour = m.captured(5).toInt(), minute = m.captured(6).toInt(), second = m.captured(7).toInt();
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    OwnUid own;
    own.id = int(id);
    own.beginSeconds = BeginSeconds(EncodeDateTime({year, month, day}, {hour, minute, second, 0}));
    own.tag = m.captured(8);
    return own;
}

} // namespace vostrel
