#include "app/monthwatch.h"

#include "storage/planchanges.h"
#include "storage/planfetch.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcMonthWatch, "vostrel.monthwatch", QtWarningMsg)

constexpr int kMinuteMs = 60000;

} // namespace

MonthWatch::MonthWatch(Rebuild rebuild, QObject *parent)
    : QObject(parent)
    , m_rebuild(std::move(rebuild))
    , m_fetcher(std::make_unique<PlanFetcher>())
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kMinuteMs);
    connect(m_timer, &QTimer::timeout, this, &MonthWatch::check);
    m_timer->start();

    // This program's own changes are known already: they update the comparison
    // instead of looking like another client's.
    connect(&PlanChanges::instance(), &PlanChanges::planStored, this, [this](const PlanRecord &record) {
        if (inShownMonth(record))
            m_shown[record.ID] = fingerprint(record);
        else
            m_shown.erase(record.ID);
    });
    connect(&PlanChanges::instance(), &PlanChanges::planDeleted, this,
            [this](const PlanRecord &record) { m_shown.erase(record.ID); });
}

MonthWatch::~MonthWatch() = default;

void MonthWatch::setInterval(int ms) { m_timer->setInterval(ms); }

bool MonthWatch::busy() const { return m_fetcher->busy(); }

bool MonthWatch::inShownMonth(const PlanRecord &record) const
{
    return m_known && record.TheYear == m_month.year && record.TheMonth == m_month.month;
}

quint64 MonthWatch::fingerprint(const PlanRecord &record)
{
    // What the cell shows of a plan: its day, time, text, status and priority.
    QCryptographicHash h(QCryptographicHash::Sha1);
    const int numbers[] = {record.TheCell, record.TheDay, record.Status, record.priority};
    h.addData(QByteArrayView(reinterpret_cast<const char *>(numbers), sizeof numbers));
    h.addData(QByteArrayView(reinterpret_cast<const char *>(&record.BeginDate), sizeof record.BeginDate));
    h.addData(record.Title.text().toUtf8());
    quint64 v = 0;
    std::memcpy(&v, h.result().constData(), sizeof v);
    return v;
}

void MonthWatch::monthLoaded(DayNumber date, const std::vector<PlanRecord> &rows)
{
    m_date = date;
    m_month = DecodeDate(date);
    m_known = true;
    m_shown.clear();
    for (const PlanRecord &r : rows)
        m_shown[r.ID] = fingerprint(r);
}

void MonthWatch::check()
{
    if (!m_known || m_fetcher->busy())
        return;
    bool inTime = false;
    const PlanFetchResult result = m_fetcher->fetchMonth(m_date, 0, &inTime, [this](const PlanFetchResult &late) {
        if (late.reached && late.error.isEmpty())
            compare(late.rows);
        else
            qCDebug(lcMonthWatch) << "month not compared:" << (late.reached ? late.error : QStringLiteral("no connection"));
    });
    if (inTime && result.reached && result.error.isEmpty())
        compare(result.rows);
}

void MonthWatch::compare(const std::vector<PlanRecord> &rows)
{
    std::map<int, quint64> stored;
    for (const PlanRecord &r : rows)
        stored[r.ID] = fingerprint(r);
    if (stored == m_shown)
        return;
    // A dialog or menu may hold an entry of the month: the next tick tries again.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        qCDebug(lcMonthWatch) << "month changed elsewhere; rebuilt once the dialog is closed";
        return;
    }
    const DayNumber date = m_date;
    m_rebuild(date);
}

} // namespace vostrel
