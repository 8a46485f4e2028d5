#include "platform/singleinstance.h"

#include <QProcess>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace vostrel;

namespace {

// Starts the helper on the lock and returns its first line.
QByteArray startHelper(QProcess &p, const QString &name)
{
    p.start(QStringLiteral(SINGLEINSTANCE_HELPER), {name});
    if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
        return "no answer";
    return p.readLine().trimmed();
}

} // namespace

TEST(SingleInstance, SecondCopyFailsUntilTheFirstIsKilled)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = QStringLiteral("Vostrel");

    QProcess first;
    ASSERT_EQ(startHelper(first, name), QByteArray("locked"));
    EXPECT_FALSE(AcquireSingleInstance(name));

    QProcess second;
    EXPECT_EQ(startHelper(second, name), QByteArray("busy"));
    second.waitForFinished(5000);

    // kill -9: no chance to clean up; the kernel drops the lock.
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(5000));
    EXPECT_TRUE(AcquireSingleInstance(name));

    // Now this process holds it: another start is refused, and so is a second
    // acquire here.
    QProcess third;
    EXPECT_EQ(startHelper(third, name), QByteArray("busy"));
    third.waitForFinished(5000);
    EXPECT_FALSE(AcquireSingleInstance(name));
    // Another name is another lock.
    EXPECT_TRUE(AcquireSingleInstance(QStringLiteral("Other")));
}
