// How a second start reaches the running copy: over the local socket beside the
// lock, in a private runtime folder of the test's own.
#include "platform/instancechannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace vostrel;

namespace {

class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(InstanceChannelPath(QStringLiteral("Test"))).absolutePath()));
    }

    // Summons from another thread while this one runs the listener's events.
    bool summonWhileListening(InstanceChannel &channel, int *summons)
    {
        QObject::connect(&channel, &InstanceChannel::summoned, [summons] { ++*summons; });
        std::atomic<int> result{-1};
        std::thread caller([&] { result = SummonRunningInstance(QStringLiteral("Test"), 3000) ? 1 : 0; });
        QElapsedTimer waited;
        waited.start();
        while ((result < 0 || *summons == 0) && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (result == 0)
                break;
        }
        caller.join();
        return result == 1;
    }

    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(InstanceChannelTest, SecondStartReachesTheListeningCopy)
{
    InstanceChannel channel;
    QString error;
    ASSERT_TRUE(channel.listen(QStringLiteral("Test"), &error)) << error.toStdString();
    int summons = 0;
    EXPECT_TRUE(summonWhileListening(channel, &summons));
    EXPECT_EQ(summons, 1);
    // Only its user may reach the socket.
    EXPECT_EQ(QFileInfo(InstanceChannelPath(QStringLiteral("Test"))).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    // It listens on for later starts.
    EXPECT_TRUE(summonWhileListening(channel, &summons));
    EXPECT_GE(summons, 2);
}

TEST_F(InstanceChannelTest, SilentCallerHoldsUpNeitherTheWindowNorTheNextCaller)
{
    InstanceChannel channel;
    ASSERT_TRUE(channel.listen(QStringLiteral("Test")));
    // A caller that connects and never writes.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(InstanceChannelPath(QStringLiteral("Test")));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::connect(silent, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    QCoreApplication::processEvents();
    int summons = 0;
    EXPECT_TRUE(summonWhileListening(channel, &summons));
    EXPECT_EQ(summons, 1);
    // The next caller was answered while the silent one was still waited for: the
    // server has not yet given up on it (it would read as the end of the stream).
    char byte = 0;
    EXPECT_EQ(::recv(silent, &byte, 1, MSG_DONTWAIT), -1);
    EXPECT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(silent);
}

TEST_F(InstanceChannelTest, NoCopyListeningIsNoSummons)
{
    EXPECT_FALSE(SummonRunningInstance(QStringLiteral("Test"), 500));
}

TEST_F(InstanceChannelTest, SocketLeftByADeadCopyIsReplaced)
{
    // A copy that died leaves its socket behind, bound to nobody.
    const QByteArray path = QFile::encodeName(InstanceChannelPath(QStringLiteral("Test")));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(InstanceChannelPath(QStringLiteral("Test"))));
    EXPECT_FALSE(SummonRunningInstance(QStringLiteral("Test"), 500));
    InstanceChannel channel;
    QString error;
    ASSERT_TRUE(channel.listen(QStringLiteral("Test"), &error)) << error.toStdString();
    int summons = 0;
    EXPECT_TRUE(summonWhileListening(channel, &summons));
    EXPECT_EQ(summons, 1);
}

TEST_F(InstanceChannelTest, EndedCopyRemovesItsSocket)
{
    {
        InstanceChannel channel;
        ASSERT_TRUE(channel.listen(QStringLiteral("Test")));
        EXPECT_TRUE(QFileInfo::exists(InstanceChannelPath(QStringLiteral("Test"))));
    }
    EXPECT_FALSE(QFileInfo::exists(InstanceChannelPath(QStringLiteral("Test"))));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
