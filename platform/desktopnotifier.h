#pragma once
// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Sending never blocks: the
// answer comes back later, and a bus without the service, an error or no answer
// within the time limit (one second) reports a failure so the caller can show the
// reminder its own way.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace vostrel {

struct DesktopNotice {
    QString summary;
    QString body;
    QString appIcon;   // an icon name or a file path
    int urgency = 1;   // 0 low, 1 normal, 2 critical
    QStringList actions; // key, label, key, label...
};

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(QObject *parent = nullptr);
    ~DesktopNotifier() override;

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // Sends a notice; exactly one of shown (with the server's id) or failed is
    // called later, never from within this call.
    void notify(const DesktopNotice &notice, std::function<void(uint id)> shown,
                std::function<void()> failed);

signals:
    // The user chose an action of a notice this notifier sent.
    void actionInvoked(uint id, const QString &key);
    void noticeClosed(uint id);

private slots:
    void onActionInvoked(uint id, const QString &key);
    void onNotificationClosed(uint id, uint reason);

private:
    int m_timeoutMs = 1000;
    bool m_listening = false;
};

} // namespace vostrel
