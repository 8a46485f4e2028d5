#pragma once
// How a second start reaches the copy that runs: the running copy listens on a local
// socket beside its single-instance lock (in the same private folder), and a second
// start sends it one request to come forward, then ends.

#include <QObject>
#include <QString>

namespace vostrel {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit InstanceChannel(QObject *parent = nullptr);
    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel &) = delete;
    InstanceChannel &operator=(const InstanceChannel &) = delete;

    // Starts listening for the copy called name; call only while holding its lock,
    // which makes a socket left by a dead copy safe to replace. False with a reason
    // when it cannot listen (the program runs on without it).
    bool listen(const QString &name, QString *error = nullptr);

signals:
    // A second start asked this copy to come forward.
    void summoned();

private:
    // Reads one caller's request without waiting for it.
    void serve(int caller);

    int m_fd = -1; // the listening socket
    QString m_path;
};

// The socket of the copy called name.
QString InstanceChannelPath(const QString &name);

// Asks the running copy called name to come forward; true when it took the request
// within timeoutMs.
bool SummonRunningInstance(const QString &name, int timeoutMs = 2000);

} // namespace vostrel
