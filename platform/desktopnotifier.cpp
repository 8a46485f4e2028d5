#include "platform/desktopnotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>
#include <QVariantMap>

#include <memory>

namespace vostrel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent)
    : QObject(parent)
{
}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::notify(const DesktopNotice &notice, std::function<void(uint)> shown,
                             std::function<void()> failed)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Later, as an answer would come: callers never see their callback run inside.
        QTimer::singleShot(0, this, [failed] { failed(); });
        return;
    }
    if (!m_listening) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
        m_listening = true;
    }

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(qBound(0, notice.urgency, 2))));
    call << QCoreApplication::applicationName() << uint(0) << notice.appIcon << notice.summary << notice.body
         << notice.actions << hints << int(-1);
    // The bus gives up after the time limit with a "no reply" error.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [shown = std::move(shown), failed = std::move(failed)](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError() || !reply.isValid())
                    failed();
                else
                    shown(reply.value());
            });
}

void DesktopNotifier::onActionInvoked(uint id, const QString &key)
{
    emit actionInvoked(id, key);
}

void DesktopNotifier::onNotificationClosed(uint id, uint)
{
    emit noticeClosed(id);
}

} // namespace vostrel
