#include "platform/quitsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vostrel {

namespace {

int g_pipe[2] = {-1, -1};
bool g_received = false;

void onSignal(int signo)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A full pipe means a quit is already pending; the byte may be dropped.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool InstallQuitSignalHandlers(std::function<void(int)> handler)
{
    if (g_pipe[0] >= 0 || !QCoreApplication::instance())
        return false;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        unsigned char byte = 0;
        while (::read(g_pipe[0], &byte, 1) == 1) {
            g_received = true;
            handler(byte);
        }
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // Restarting keeps interrupted system calls of the toolkit from failing.
    sa.sa_flags = SA_RESTART;
    bool ok = true;
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        ok = ::sigaction(signo, &sa, nullptr) == 0 && ok;
    return ok;
}

bool QuitSignalReceived() { return g_received; }

} // namespace vostrel
