#include "platform/instancechannel.h"

#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A plain local socket rather than Qt's network module: that module, with the proxy
// and Kerberos libraries it pulls in, was loaded at every start for this one request.

namespace vostrel {

namespace {

// The one request there is, and its answer.
constexpr char kSummon[] = "summon\n";
constexpr char kDone[] = "ok\n";

bool SocketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    return true;
}

QString SystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Waits for the socket to be ready for `events` until the deadline.
bool WaitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

QString InstanceChannelPath(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    return SingleInstanceLockDir() + QLatin1Char('/') + safe + QStringLiteral(".socket");
}

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Still holding the lock: the socket is ours to remove.
    QFile::remove(m_path);
}

bool InstanceChannel::listen(const QString &name, QString *error)
{
    const QString path = InstanceChannelPath(name);
    sockaddr_un address;
    if (!SocketAddress(path, address)) {
        if (error)
            *error = QStringLiteral("%1: path too long").arg(path);
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        if (error)
            *error = SystemError();
        return false;
    }
    // We hold the lock: a socket there is a dead copy's.
    ::unlink(address.sun_path);
    // Only this user may call (the folder is private too).
    const mode_t oldMask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(oldMask);
    if (!bound || ::listen(fd, 8) != 0) {
        if (error)
            *error = SystemError();
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        for (;;) {
            const int caller = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (caller < 0)
                return;
            serve(caller);
        }
    });
    return true;
}

void InstanceChannel::serve(int caller)
{
    // The caller's line is read as its bytes come, so a caller that never writes holds
    // up neither the window nor the next caller; it is dropped after a second.
    auto *notifier = new QSocketNotifier(caller, QSocketNotifier::Read, this);
    auto *deadline = new QTimer(notifier);
    deadline->setSingleShot(true);
    auto line = std::make_shared<QByteArray>();
    const auto finish = [notifier, deadline, caller] {
        deadline->stop();
        notifier->setEnabled(false);
        ::close(caller);
        notifier->deleteLater();
    };
    connect(deadline, &QTimer::timeout, notifier, finish);
    connect(notifier, &QSocketNotifier::activated, this, [this, caller, line, finish] {
        char buffer[64];
        for (;;) {
            const ssize_t n = ::read(caller, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return; // the rest of the line comes later
            if (n > 0)
                line->append(buffer, int(n));
            if (n <= 0 || line->contains('\n') || line->size() >= 64)
                break;
        }
        // The summons is answered before it is acted on.
        const bool summons = *line == kSummon
                             && ::send(caller, kDone, sizeof kDone - 1, MSG_NOSIGNAL) == ssize_t(sizeof kDone - 1);
        finish();
        if (summons)
            emit summoned();
    });
    deadline->start(1000);
}

bool SummonRunningInstance(const QString &name, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    sockaddr_un address;
    if (!SocketAddress(InstanceChannelPath(name), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool taken = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && ::send(fd, kSummon, sizeof kSummon - 1, MSG_NOSIGNAL) == ssize_t(sizeof kSummon - 1)) {
        QByteArray answer;
        char buffer[16];
        while (!answer.contains('\n') && answer.size() < 64 && WaitFor(fd, POLLIN, deadline)) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            answer.append(buffer, int(n));
        }
        taken = answer == kDone;
    }
    ::close(fd);
    return taken;
}

} // namespace vostrel
