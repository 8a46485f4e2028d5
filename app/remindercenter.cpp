#include "app/remindercenter.h"

#include "app/chime.h"
#include "app/slidingnotice.h"
#include "app/tfvostrel.h"
#include "forms/errorbox.h"
#include "forms/formtext.h"
#include "forms/tfreminders.h"
#include "settings/dateformats.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace vostrel {

namespace {

constexpr int kNoticeStep = 120;          // pixels between the notices of one check
constexpr int kReminderAnimateTime = 600; // ms
constexpr int kReminderStayTime = 5000;   // ms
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

} // namespace

ReminderCenter::ReminderCenter(TFVostrel &window)
    : QObject(&window)
    , m_window(window)
{
    connect(&m_service, &ReminderService::due, this, &ReminderCenter::announceBatch);
    // The check's statement runs off the window's thread, after the month load's.
    m_service.setFetcher(&m_window.planFetcher());
    connect(&m_service, &ReminderService::checkFailed, this, [](const QString &message) { ShowErrorBox(message); });
    connect(&m_notifier, &DesktopNotifier::actionInvoked, this, &ReminderCenter::onAction);
    connect(&m_notifier, &DesktopNotifier::noticeClosed, this, [this](uint id) { m_shown.erase(id); });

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
    int k = 0;
    if (int(batch.missed.size()) > kMissedSummaryAbove) {
        announceSummary(batch.missed, kNoticeStep * k++);
    } else {
        for (const PlanRecord &plan : batch.missed)
            announce(plan, kNoticeStep * k++);
    }
    for (const PlanRecord &plan : batch.plans)
        announce(plan, kNoticeStep * k++);
}

void ReminderCenter::announce(const PlanRecord &plan, int offset)
{
    const QString title = DateTimeToStr(plan.BeginDate);
    const QString message = plan.Title.text();
    // The chime goes with every reminder, wherever it is shown.
    PlayChime();
    if (m_service.settings().style == NoticeStyle::OwnNotice) {
        showOwnNotice(offset, title, message, &plan);
        return;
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
}

void ReminderCenter::announceSummary(const std::vector<PlanRecord> &missed, int offset)
{
    const QString title = UiText(m_window.TextBase, TextId::MissedReminders).arg(missed.size());
    const QString message = DateTimeToStr(missed.front().BeginDate) + QStringLiteral(" –\n")
        + DateTimeToStr(missed.back().BeginDate);
    PlayChime();
    if (m_service.settings().style == NoticeStyle::OwnNotice) {
        showOwnNotice(offset, title, message, nullptr);
        return;
    }
    DesktopNotice notice;
    notice.summary = title;
    notice.body = message;
    notice.appIcon = kIconName;
    QPointer<ReminderCenter> self(this);
    m_notifier.notify(
        notice, [](uint) {},
        [self, offset, title, message] {
            if (self)
                self->showOwnNotice(offset, title, message, nullptr);
        });
}

SlidingNotice *ReminderCenter::showOwnNotice(int offset, const QString &title, const QString &message,
                                             const PlanRecord *snoozable)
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
    if (snoozable) {
        notice->SnoozeText = UiText(m_window.TextBase, TextId::Snooze);
        const PlanRecord plan = *snoozable;
        connect(notice, &SlidingNotice::snoozeClicked, this, [this, plan] { m_service.snooze(plan); });
    }
    notice->Show();
    return notice;
}

void ReminderCenter::onAction(uint id, const QString &key)
{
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
