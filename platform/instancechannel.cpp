#include "platform/instancechannel.h"

#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace vostrel {

namespace {

// The one request there is, and its answer.
constexpr char kSummon[] = "summon\n";
constexpr char kDone[] = "ok\n";

} // namespace

QString InstanceChannelPath(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    return SingleInstanceLockDir() + QLatin1Char('/') + safe + QStringLiteral(".socket");
}

InstanceChannel::InstanceChannel(QObject *parent) : QObject(parent) {}

bool InstanceChannel::listen(const QString &name, QString *error)
{
    const QString path = InstanceChannelPath(name);
    // We hold the lock: a socket there is a dead copy's.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        if (error)
            *error = m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray line = socket->readLine(64);
                if (line == kSummon) {
                    socket->write(kDone);
                    socket->flush();
                    emit summoned();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SummonRunningInstance(const QString &name, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(InstanceChannelPath(name));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kSummon);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine(64) == kDone;
}

} // namespace vostrel
