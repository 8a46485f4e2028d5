#include "app/remindercenter.h"

#include "app/slidingnotice.h"
#include "app/tfvostrel.h"
#include "forms/errorboundary.h"
#include "forms/formtext.h"
#include "forms/queryflow.h"
#include "forms/tfreminders.h"
#include "settings/dateformats.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vostrel {

namespace {

constexpr int kNoticeStep = 120;          // pixels between the notices of one check
constexpr int kNoticeGap = 4;             // pixels between a taller notice and the next
constexpr int kReminderAnimateTime = 600; // ms
constexpr int kReminderStayTime = 5000;   // ms
constexpr int kSummaryStayTime = 10000;   // ms
const QString kSnoozeKey = QStringLiteral("snooze");
const QString kOpenKey = QStringLiteral("open");
const QString kIconName = QStringLiteral("org.vostrel.Vostrel");

// Urgency of the desktop's notice: "urgent" is critical, "not urgent" and none
// chosen are low, the rest normal.
int urgencyOf(int priority)
{
    if (priority >= int(PlanPriority::Urgent))
        return 2;
    if (priority <= int(PlanPriority::NotUrgent))
        return 0;
    return 1;
}

// A plan's text in the summary: the list it opens has the rest of a long one.
constexpr int kSummaryTitleChars = 40;

} // namespace

QString MissedSummaryText(const std::vector<PlanRecord> &missed, int textBase)
{
    // A date line wherever the day changes, then a line per plan with its time: a
    // whole date and time before each would leave little room for the text.
    const auto dayOf = [](DayNumber d) { return int(std::floor(d)); };
    const auto atMidnight = [&dayOf](DayNumber d) { return d == dayOf(d); };
    QStringList lines;
    const int shown = std::min<int>(int(missed.size()), kSummaryPlansShown);
    int day = 0;
    for (int i = 0; i < shown; ++i) {
        const PlanRecord &p = missed[size_t(i)];
        if (i == 0 || dayOf(p.BeginDate) != day) {
            day = dayOf(p.BeginDate);
            lines << DateToStr(p.BeginDate);
        }
        QString title = p.Title.text().simplified();
        if (title.size() > kSummaryTitleChars)
            title = title.left(kSummaryTitleChars - 1) + QChar(0x2026);
        // A plan at midnight shows no time, as in its own notice.
        lines << (atMidnight(p.BeginDate) ? title : TimeToStr(p.BeginDate) + u' ' + title);
    }
    if (int(missed.size()) > shown) {
        lines << UiText(textBase, TextId::MissedMore)
                     .arg(missed.size() - size_t(shown))
                     .arg(DateTimeToStr(missed.back().BeginDate));
    }
    return lines.join(u'\n');
}

ReminderCenter::ReminderCenter(TFVostrel &window)
    : QObject(&window)
    , m_window(window)
    , m_service(window.services().databaseClock)
{
    connect(&m_service, &ReminderService::due, this, &ReminderCenter::announceBatch);
    // The check's statement runs off the window's thread, after the month load's.
    m_service.setFetcher(&m_window.planFetcher());
    connect(&m_service, &ReminderService::checkFailed, this,
            [this](const QString &message) { ShowError(m_window.services(), message); });
    connect(&m_notifier, &DesktopNotifier::actionInvoked, this, &ReminderCenter::onAction);
    connect(&m_notifier, &DesktopNotifier::noticeClosed, this, [this](uint id) {
        m_shown.erase(id);
        m_shownSummaries.erase(id);
    });

    m_settingsAction = new QAction(UiText(m_window.TextBase, TextId::ReminderSettings), this);
    m_settingsAction->setObjectName(QStringLiteral("NReminders"));
    m_window.PmPop->insertAction(m_window.N1, m_settingsAction);
    connect(m_settingsAction, &QAction::triggered, this, &ReminderCenter::showSettingsDialog);
}

ReminderCenter::~ReminderCenter() = default;

void ReminderCenter::check()
{
    m_service.check();
}

void ReminderCenter::switchedOn()
{
    m_service.restartFromNow();
    m_service.check();
}

void ReminderCenter::applyLanguage(int textBase)
{
    m_settingsAction->setText(UiText(textBase, TextId::ReminderSettings));
}

void ReminderCenter::showSettingsDialog()
{
    TFReminders dialog(m_window.TextBase);
    const ReminderSettings &s = m_service.settings();
    dialog.setValues(s.leadMinutes, s.snoozeMinutes, int(s.style));
    const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    ReminderSettings changed;
    changed.leadMinutes = dialog.leadMinutes();
    changed.snoozeMinutes = dialog.snoozeMinutes();
    changed.style = NoticeStyle(dialog.style());
    m_service.setSettings(changed);
}

void ReminderCenter::announceBatch(const ReminderBatch &batch)
{
    // Each sliding notice goes above the one before, clear of it however tall that
    // one grew (a notice of the designed size takes one step).
    int offset = 0;
    const auto next = [&offset](int height) { offset += std::max(kNoticeStep, height + kNoticeGap); };
    if (int(batch.missed.size()) > kMissedSummaryAbove) {
        next(announceSummary(batch.missed, offset));
    } else {
        for (const PlanRecord &plan : batch.missed)
            next(announce(plan, offset));
    }
    for (const PlanRecord &plan : batch.plans)
        next(announce(plan, offset));
}

int ReminderCenter::ownNoticeHeight(const QString &title, const QString &message, bool snooze, bool open) const
{
    SlidingNotice measure;
    measure.Title = title;
    measure.MessageText = message;
    if (snooze)
        measure.SnoozeText = UiText(m_window.TextBase, TextId::Snooze);
    if (open)
        measure.OpenText = UiText(m_window.TextBase, TextId::OpenPlan);
    return measure.contentSize().height();
}

int ReminderCenter::announce(const PlanRecord &plan, int offset)
{
    const QString title = DateTimeToStr(plan.BeginDate);
    const QString message = plan.Title.text();
    // The chime goes with every reminder, wherever it is shown.
    m_window.services().chime();
    // Measured now: the desktop's service may fail later and leave the place to fill.
    const int height = ownNoticeHeight(title, message, true, false);
    if (m_service.settings().style == NoticeStyle::OwnNotice) {
        showOwnNotice(offset, title, message, &plan);
        return height;
    }
    const int textBase = m_window.TextBase;
    DesktopNotice notice;
    notice.summary = title;
    notice.body = message;
    notice.appIcon = kIconName;
    notice.urgency = urgencyOf(plan.priority);
    notice.actions = {kSnoozeKey, UiText(textBase, TextId::Snooze), kOpenKey, UiText(textBase, TextId::OpenPlan)};
    QPointer<ReminderCenter> self(this);
    m_notifier.notify(
        notice, [self, plan](uint id) {
            if (self)
                self->m_shown[id] = plan;
        },
        [self, plan, offset, title, message] {
            if (self)
                self->showOwnNotice(offset, title, message, &plan);
        });
    return height;
}

int ReminderCenter::announceSummary(const std::vector<PlanRecord> &missed, int offset)
{
    const int textBase = m_window.TextBase;
    const QString title = UiText(textBase, TextId::MissedReminders).arg(missed.size());
    const QString message = MissedSummaryText(missed, textBase);
    m_window.services().chime();
    QPointer<ReminderCenter> self(this);
    const auto showOwn = [self, offset, title, message, missed] {
        if (!self)
            return;
        SlidingNotice *notice = self->makeOwnNotice(offset, title, message);
        // Several lines to read and a button to reach: it stays longer than one reminder.
        notice->StayTime = kSummaryStayTime;
        notice->MessageAlignment = Qt::AlignLeft;
        notice->OpenText = UiText(self->m_window.TextBase, TextId::OpenPlan);
        connect(notice, &SlidingNotice::openClicked, self, [self, missed] {
            if (self)
                self->openMissedList(missed);
        });
        notice->Show();
    };
    const int height = ownNoticeHeight(title, message, false, true);
    if (m_service.settings().style == NoticeStyle::OwnNotice) {
        showOwn();
        return height;
    }
    DesktopNotice notice;
    notice.summary = title;
    notice.body = message;
    notice.appIcon = kIconName;
    notice.actions = {kOpenKey, UiText(textBase, TextId::OpenPlan)};
    m_notifier.notify(
        notice,
        [self, missed](uint id) {
            if (self)
                self->m_shownSummaries[id] = missed;
        },
        showOwn);
    return height;
}

void ReminderCenter::openMissedList(const std::vector<PlanRecord> &missed)
{
    RunGuarded(m_window.services(), [&] {
        std::optional<QFont> font;
        if (m_window.Appearance.FormFont)
            font = *m_window.Appearance.FormFont;
        const int textBase = m_window.TextBase;
        OpenPlanList(missed, UiText(textBase, TextId::MissedReminders).arg(missed.size()), textBase, font,
                     m_window.services());
    });
}

SlidingNotice *ReminderCenter::showOwnNotice(int offset, const QString &title, const QString &message,
                                             const PlanRecord *snoozable)
{
    SlidingNotice *notice = makeOwnNotice(offset, title, message);
    if (snoozable) {
        notice->SnoozeText = UiText(m_window.TextBase, TextId::Snooze);
        const PlanRecord plan = *snoozable;
        connect(notice, &SlidingNotice::snoozeClicked, this, [this, plan] { m_service.snooze(plan); });
    }
    notice->Show();
    return notice;
}

SlidingNotice *ReminderCenter::makeOwnNotice(int offset, const QString &title, const QString &message)
{
    // Ownerless: a notice outlives nothing it would need and goes once it has hidden.
    auto *notice = new SlidingNotice;
    notice->setObjectName(QStringLiteral("ReminderNotice"));
    notice->DeleteWhenHidden = true;
    notice->AutoPosition = false;
    notice->Title = title;
    notice->MessageText = message;
    notice->PositionY = m_window.PopupTop - offset;
    notice->PositionX = m_window.PopupLeft;
    notice->AnimateTime = kReminderAnimateTime;
    notice->StayTime = kReminderStayTime;
    return notice;
}

void ReminderCenter::onAction(uint id, const QString &key)
{
    const auto summary = m_shownSummaries.find(id);
    if (summary != m_shownSummaries.end()) {
        const std::vector<PlanRecord> missed = summary->second;
        m_shownSummaries.erase(summary);
        if (key == kOpenKey)
            openMissedList(missed);
        return;
    }
    const auto it = m_shown.find(id);
    if (it == m_shown.end())
        return; // another program's notice, or one already answered
    const PlanRecord plan = it->second;
    if (key == kSnoozeKey) {
        m_shown.erase(it);
        m_service.snooze(plan);
    } else if (key == kOpenKey) {
        m_shown.erase(it);
        m_window.OpenPlanEditor(plan);
    }
}

} // namespace vostrel
