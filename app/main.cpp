// Vostrel: one month of plans on the desktop.
#include "app/dialogstacking.h"
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "exchange/commandline.h"
#include "forms/errorbox.h"
#include "forms/tfcolor.h"
#include "platform/firstpaint.h"
#include "app/windowsummoner.h"
#include "platform/instancechannel.h"
#include "platform/quitsignals.h"
#include "platform/sessionplatform.h"
#include "platform/singleinstance.h"

#include <QIcon>

namespace {

// "--reminder-interval=MS" and "--month-check-interval=MS": the end-to-end checks
// cannot wait the designed minute for a reminder tick or for the comparison of the
// shown month with the database. No other argument means anything.
int intervalArgument(const QStringList &arguments, const QString &option)
{
    for (const QString &argument : arguments) {
        if (argument.startsWith(option)) {
            bool ok = false;
            const int ms = argument.mid(option.size()).toInt(&ok);
            if (ok && ms > 0)
                return ms;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Export, import and help run without a display and without the lock, so that
    // scripts may use them while the calendar is open.
    if (const std::optional<int> status = vostrel::RunCommandLine(argc, argv))
        return *status;

    // A second copy hands over to the running one, which comes forward, and ends
    // successfully; the lock goes with the process however it ends.
    const vostrel::SingleInstanceLock lock = vostrel::AcquireSingleInstance(QStringLiteral("Vostrel"));
    if (lock.result == vostrel::SingleInstanceLock::Result::HeldByAnother) {
        QCoreApplication handOver(argc, argv);
        vostrel::SummonRunningInstance(QStringLiteral("Vostrel"));
        return 0;
    }

    // On a Wayland session with XWayland, through XWayland: every window option of
    // the calendar works there.
    vostrel::PreferXcbOnWayland();
    vostrel::VostrelApplication app(argc, argv);
    if (lock.result == vostrel::SingleInstanceLock::Result::Unavailable) {
        // Without the lock two copies could write one settings file and one calendar.
        vostrel::SetApplicationTitle(QString());
        vostrel::ShowErrorBox(vostrel::ErrorBoxText(vostrel::SingleInstanceFailureText(lock.error)));
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("vostrel"));
    // Only Exit, the end of the session or a signal ends the program: a dialog, a
    // message box or an editor closing must not, even when the calendar (a tool
    // window, which Qt does not count) is the only window left.
    QApplication::setQuitOnLastWindowClosed(false);
    // exit(), not quit(): it also ends a modal box of start-up, before the main loop
    // runs (quit() does nothing then).
    vostrel::InstallQuitSignalHandlers([](int) { QApplication::exit(0); });
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vostrel.png")));
    vostrel::SetApplicationTitle(QString());
    vostrel::KeepDialogsAboveDesktop();

    vostrel::TFVostrel window;
    const QStringList arguments = QCoreApplication::arguments();
    if (const int ms = intervalArgument(arguments, QStringLiteral("--reminder-interval=")))
        window.setReminderInterval(ms);
    if (const int ms = intervalArgument(arguments, QStringLiteral("--month-check-interval=")))
        window.setMonthCheckInterval(ms);
    std::unique_ptr<vostrel::TFColor> settingsDialog;
    vostrel::CreateSettingsDialogOnDemand(window, settingsDialog);
    // A signal during start-up (an error box waiting for its OK) ends the program here.
    if (vostrel::QuitSignalReceived())
        return 0;
    vostrel::MarkFirstPaintIfAsked(&window);
    window.show();
    // A second start brings this copy forward; without the channel it only cannot.
    vostrel::InstanceChannel channel;
    if (channel.listen(QStringLiteral("Vostrel")))
        QObject::connect(&channel, &vostrel::InstanceChannel::summoned, window.summoner(),
                         &vostrel::WindowSummoner::summon);
    app.exec();
    return 0;
}
