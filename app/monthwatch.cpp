#include "app/monthwatch.h"

#include "storage/planchanges.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

namespace vostrel {

namespace {

Q_LOGGING_CATEGORY(lcMonthWatch, "vostrel.monthwatch", QtWarningMsg)

constexpr int kMinuteMs = 60000;

} // namespace

MonthWatch::MonthWatch(Rebuild rebuild, PlanFetcher::Clock clock, QObject *parent)
    : QObject(parent)
    , m_rebuild(std::move(rebuild))
    , m_fetcher(std::make_unique<PlanFetcher>(std::move(clock)))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kMinuteMs);
    connect(m_timer, &QTimer::timeout, this, &MonthWatch::check);
    m_timer->start();

    // This program's own changes are known already: they update the comparison
    // instead of looking like another client's.
    PlanChanges &changes = PlanChanges::instance();
    connect(&changes, &PlanChanges::planStored, this, [this](const PlanRecord &record) {
        m_shown.planStored(record);
        ownChange();
    });
    connect(&changes, &PlanChanges::planDeleted, this, [this](const PlanRecord &record) {
        m_shown.planDeleted(record.ID);
        ownChange();
    });
    // What a rule or an occurrence change shows takes the rule to work out: the next
    // answer tells, and is taken as shown for that plan.
    connect(&changes, &PlanChanges::repeatsStored, this, [this](int planId) {
        m_ownRepeatChanges.insert(planId);
        ownChange();
    });
}

MonthWatch::~MonthWatch() = default;

void MonthWatch::setInterval(int ms) { m_timer->setInterval(ms); }

bool MonthWatch::busy() const { return m_fetcher->busy(); }

void MonthWatch::ownChange() { ++m_generation; }

void MonthWatch::monthRequested()
{
    m_known = false;
    ownChange();
}

void MonthWatch::monthLoaded(DayNumber date, const PlanFetchResult &loaded)
{
    m_date = date;
    m_shown = MonthContent(date, loaded.rows, loaded.repeats);
    m_ownRepeatChanges.clear();
    m_known = true;
    ownChange();
}

void MonthWatch::check()
{
    if (!m_known || m_fetcher->busy())
        return;
    const unsigned asked = m_generation;
    auto answer = [this, asked](const PlanFetchResult &stored) {
        if (!stored.reached || !stored.error.isEmpty()) {
            qCDebug(lcMonthWatch) << "month not compared:"
                                  << (stored.reached ? stored.error : QStringLiteral("no connection"));
        } else if (!m_known || asked != m_generation) {
            // Read before this program's latest change or load: the next tick compares.
            qCDebug(lcMonthWatch) << "answer older than an own change; not compared";
        } else {
            compare(stored);
        }
    };
    bool inTime = false;
    const PlanFetchResult result = m_fetcher->fetchMonth(m_date, 0, &inTime, answer);
    if (inTime)
        answer(result);
}

void MonthWatch::compare(const PlanFetchResult &stored)
{
    const MonthContent now(m_date, stored.rows, stored.repeats);
    for (int planId : m_ownRepeatChanges)
        m_shown.takePlan(now, planId);
    m_ownRepeatChanges.clear();
    if (now == m_shown)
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
