#include "app/reminderservice.h"

#include "app/planloading.h"
#include "settings/apperror.h"
#include "settings/registry.h"
#include "storage/planfetch.h"
#include "storage/planoccurrences.h"
#include "storage/planqueries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace vostrel {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kMinute = 1.0 / (24 * 60);
// Announced pairs older than this can no longer fall into a check, even when the
// clock is set back a little; a day keeps the stored list short.
constexpr double kAnnouncedKeptDays = 1.0;
constexpr size_t kMaxAnnouncedKept = 1000;
constexpr size_t kMaxSnoozed = 200;

qint64 msOf(DayNumber d) { return std::llround(d * kMsPerDay); }

// A stored value of the wrong kind reads as absent.
QString readText(const char *name)
{
    try {
        return RegReadString(QLatin1String(name));
    } catch (...) {
        return QString();
    }
}

int readInt(const char *name, int defaultValue, int lowest, int highest)
{
    bool ok = false;
    const int v = readText(name).trimmed().toInt(&ok);
    return ok && v >= lowest && v <= highest ? v : defaultValue;
}

QJsonObject toJson(const SnoozedReminder &s)
{
    const PlanRecord &p = s.plan;
    return QJsonObject{{QStringLiteral("id"), p.ID},
                       {QStringLiteral("begin"), p.BeginDate},
                       {QStringLiteral("title"), p.Title.text()},
                       {QStringLiteral("year"), p.TheYear},
                       {QStringLiteral("month"), p.TheMonth},
                       {QStringLiteral("day"), p.TheDay},
                       {QStringLiteral("cell"), p.TheCell},
                       {QStringLiteral("status"), p.Status},
                       {QStringLiteral("priority"), p.priority},
                       {QStringLiteral("until"), s.until}};
}

bool fromJson(const QJsonObject &o, SnoozedReminder &s)
{
    if (!o.value(QStringLiteral("id")).isDouble() || !o.value(QStringLiteral("begin")).isDouble()
        || !o.value(QStringLiteral("until")).isDouble())
        return false;
    PlanRecord &p = s.plan;
    p.ID = o.value(QStringLiteral("id")).toInt();
    p.BeginDate = o.value(QStringLiteral("begin")).toDouble();
    p.Title = o.value(QStringLiteral("title")).toString();
    p.TheYear = o.value(QStringLiteral("year")).toInt();
    p.TheMonth = o.value(QStringLiteral("month")).toInt();
    p.TheDay = o.value(QStringLiteral("day")).toInt();
    p.TheCell = o.value(QStringLiteral("cell")).toInt();
    p.Status = o.value(QStringLiteral("status")).toInt();
    p.priority = o.value(QStringLiteral("priority")).toInt(int(PlanPriority::None));
    s.until = o.value(QStringLiteral("until")).toDouble();
    return std::isfinite(p.BeginDate) && std::isfinite(s.until);
}

} // namespace

ReminderSettings ReminderSettings::read()
{
    ReminderSettings s;
    s.leadMinutes = readInt(reminderkeys::LeadMinutes, 0, 0, kMaxLeadMinutes);
    s.snoozeMinutes = readInt(reminderkeys::SnoozeMinutes, kDefaultSnoozeMinutes, 1, kMaxSnoozeMinutes);
    s.style = NoticeStyle(readInt(reminderkeys::NoticeStyle, int(NoticeStyle::Desktop), 0, 1));
    return s;
}

void ReminderSettings::write() const
{
    RegWriteString(QLatin1String(reminderkeys::LeadMinutes), QString::number(leadMinutes));
    RegWriteString(QLatin1String(reminderkeys::SnoozeMinutes), QString::number(snoozeMinutes));
    RegWriteString(QLatin1String(reminderkeys::NoticeStyle), QString::number(int(style)));
}

ReminderService::ReminderService(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_settings(ReminderSettings::read())
    , m_snoozeTimer(new QTimer(this))
{
    m_snoozeTimer->setSingleShot(true);
    m_snoozeTimer->setTimerType(Qt::PreciseTimer);
    connect(m_snoozeTimer, &QTimer::timeout, this, &ReminderService::onSnoozeTimer);

    // Unreadable stored state is forgotten, never an error: the worst is one check
    // that starts at the present moment.
    bool ok = false;
    const double last = readText(reminderkeys::LastChecked).toDouble(&ok);
    if (ok && std::isfinite(last) && last > 0)
        m_lastChecked = last;

    const QStringList pairs = readText(reminderkeys::Announced).split(u';', Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const auto parts = pair.split(u':');
        bool idOk = false, msOk = false;
        const int id = parts.value(0).toInt(&idOk);
        const qint64 ms = parts.value(1).toLongLong(&msOk);
        if (parts.size() == 2 && idOk && msOk)
            m_announced.emplace_back(id, ms);
    }

    const QJsonDocument doc = QJsonDocument::fromJson(readText(reminderkeys::Snoozed).toUtf8());
    for (const QJsonValue &v : doc.array()) {
        SnoozedReminder s;
        if (v.isObject() && fromJson(v.toObject(), s) && m_snoozed.size() < kMaxSnoozed)
            m_snoozed.push_back(s);
    }
    scheduleSnoozeTimer();
}

ReminderService::~ReminderService() = default;

void ReminderService::setMinuteMs(int ms)
{
    m_minuteMs = std::max(ms, 1);
    scheduleSnoozeTimer();
}

void ReminderService::setSettings(const ReminderSettings &settings)
{
    m_settings = settings;
    m_settings.write();
}

bool ReminderService::wasAnnounced(const PlanRecord &plan) const
{
    const std::pair<int, qint64> key(plan.ID, msOf(plan.BeginDate));
    return std::find(m_announced.begin(), m_announced.end(), key) != m_announced.end();
}

bool ReminderService::check()
{
    const DayNumber now = clockNow();
    // From the moment last checked, never shifted by the lead: the last check's range
    // ended a minute plus its own lead after it, so a longer lead now leaves no gap,
    // and the begin times it covered again are in the announced pairs. A clock set
    // back starts the range at the present: the announced pairs keep the plans of
    // the time lived twice from coming again.
    const DayNumber from = m_lastChecked > 0 && m_lastChecked <= now ? m_lastChecked : now;
    const DayNumber to = now + kMinute + m_settings.leadMinutes * kMinute;
    if (m_fetcher) {
        bool inTime = false;
        QPointer<ReminderService> self(this);
        const PlanFetchResult result = m_fetcher->fetchDue(
            from, to, kQuickAnswerMs, &inTime, [self, now](const PlanFetchResult &late) {
                if (!self)
                    return;
                if (!late.error.isEmpty()) {
                    emit self->checkFailed(late.error);
                    return;
                }
                self->finishCheck(now, late.rows, late.reached);
            });
        // Still out (or the previous check still is): its answer is handled when it comes.
        if (!inTime)
            return true;
        if (!result.error.isEmpty())
            throw AppError(result.error);
        return finishCheck(now, result.rows, result.reached);
    }
    std::vector<PlanRecord> rows;
    const auto keep = [&rows](const PlanRecord &r) { rows.push_back(r); };
    // Occurrences of repeating plans come beside the plans themselves.
    const bool reached = ForEachPlanBeginningBetween(from, to, keep) && ForEachOccurrenceBeginningBetween(from, to, keep);
    return finishCheck(now, std::move(rows), reached);
}

bool ReminderService::checking() const { return m_fetcher && m_fetcher->busy(); }

bool ReminderService::finishCheck(DayNumber now, std::vector<PlanRecord> rows, bool reached)
{
    if (!reached) {
        // Snoozed reminders need no database: they still come on time.
        ReminderBatch snoozedOnly;
        releaseSnoozed(now, snoozedOnly.plans);
        if (!snoozedOnly.empty())
            emit due(snoozedOnly);
        return false;
    }

    std::sort(rows.begin(), rows.end(),
              [](const PlanRecord &a, const PlanRecord &b) { return a.BeginDate < b.BeginDate; });
    ReminderBatch batch;
    for (const PlanRecord &r : rows) {
        if (wasAnnounced(r))
            continue;
        m_announced.emplace_back(r.ID, msOf(r.BeginDate));
        // Already begun: it came due while nobody looked. A plan that has not begun
        // is announced as itself, even when its lead time has partly passed.
        if (r.BeginDate < now)
            batch.missed.push_back(r);
        else
            batch.plans.push_back(r);
    }
    releaseSnoozed(now, batch.plans);

    forgetOldAnnounced(now);
    m_lastChecked = now;
    RegWriteString(QLatin1String(reminderkeys::LastChecked), QString::number(now, 'g', 17));
    saveAnnounced();

    if (!batch.empty())
        emit due(batch);
    return true;
}

void ReminderService::forgetOldAnnounced(DayNumber now)
{
    const qint64 keepFrom = msOf(now - kAnnouncedKeptDays);
    m_announced.erase(std::remove_if(m_announced.begin(), m_announced.end(),
                                     [keepFrom](const auto &a) { return a.second < keepFrom; }),
                      m_announced.end());
    if (m_announced.size() <= kMaxAnnouncedKept)
        return;
    // Too many: the earliest begin times go first, and only those already past. A
    // plan still to begin lies in the next check's range; forgotten, it would be
    // announced again.
    std::stable_sort(m_announced.begin(), m_announced.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
    const qint64 nowMs = msOf(now);
    const size_t past = size_t(std::count_if(m_announced.begin(), m_announced.end(),
                                             [nowMs](const auto &a) { return a.second < nowMs; }));
    const size_t drop = std::min(past, m_announced.size() - kMaxAnnouncedKept);
    m_announced.erase(m_announced.begin(), m_announced.begin() + std::ptrdiff_t(drop));
}

void ReminderService::restartFromNow()
{
    m_lastChecked = clockNow();
    RegWriteString(QLatin1String(reminderkeys::LastChecked), QString::number(m_lastChecked, 'g', 17));
}

void ReminderService::snooze(const PlanRecord &plan)
{
    // Snoozing the same reminder again moves its time; it is never there twice.
    m_snoozed.erase(std::remove_if(m_snoozed.begin(), m_snoozed.end(),
                                   [&](const SnoozedReminder &s) {
                                       return s.plan.ID == plan.ID && s.plan.BeginDate == plan.BeginDate;
                                   }),
                    m_snoozed.end());
    if (m_snoozed.size() >= kMaxSnoozed)
        m_snoozed.erase(m_snoozed.begin());
    SnoozedReminder s;
    s.plan = plan;
    s.until = clockNow() + double(m_settings.snoozeMinutes) * m_minuteMs / kMsPerDay;
    m_snoozed.push_back(s);
    saveSnoozed();
    scheduleSnoozeTimer();
}

void ReminderService::releaseSnoozed(DayNumber now, std::vector<PlanRecord> &out)
{
    // A timer may fire a little early; a few milliseconds do not matter to a snooze.
    const DayNumber ripe = now + 50 / kMsPerDay;
    bool changed = false;
    for (auto it = m_snoozed.begin(); it != m_snoozed.end();) {
        if (it->until <= ripe) {
            out.push_back(it->plan);
            it = m_snoozed.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed) {
        saveSnoozed();
        scheduleSnoozeTimer();
    }
}

void ReminderService::scheduleSnoozeTimer()
{
    m_snoozeTimer->stop();
    if (m_snoozed.empty())
        return;
    DayNumber first = m_snoozed.front().until;
    for (const SnoozedReminder &s : m_snoozed)
        first = std::min(first, s.until);
    const double ms = (first - clockNow()) * kMsPerDay;
    // Never longer than a tick, so a clock that jumps is noticed.
    m_snoozeTimer->start(int(std::clamp(ms, 0.0, 60000.0)));
}

void ReminderService::onSnoozeTimer()
{
    ReminderBatch batch;
    releaseSnoozed(clockNow(), batch.plans);
    if (!batch.empty())
        emit due(batch);
    else
        scheduleSnoozeTimer();
}

void ReminderService::saveSnoozed() const
{
    QJsonArray a;
    for (const SnoozedReminder &s : m_snoozed)
        a.append(toJson(s));
    RegWriteString(QLatin1String(reminderkeys::Snoozed),
                   QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact)));
}

void ReminderService::saveAnnounced() const
{
    QStringList pairs;
    pairs.reserve(int(m_announced.size()));
    for (const auto &[id, ms] : m_announced)
        pairs << QString::number(id) + u':' + QString::number(ms);
    RegWriteString(QLatin1String(reminderkeys::Announced), pairs.join(u';'));
}

} // namespace vostrel
