// Vostrel: one month of plans on the desktop.
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "exchange/commandline.h"
#include "forms/errorbox.h"
#include "forms/tfcolor.h"
#include "platform/singleinstance.h"

#include <QIcon>

int main(int argc, char **argv)
{
    // Export, import and help run without a display and without the lock, so that
    // scripts may use them while the calendar is open.
    if (const std::optional<int> status = vostrel::RunCommandLine(argc, argv))
        return *status;

    // A second copy ends at once, silently and successfully; the lock goes with
    // the process however it ends.
    if (!vostrel::AcquireSingleInstance(QStringLiteral("Vostrel")))
        return 0;

    vostrel::VostrelApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vostrel"));
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vostrel.png")));
    vostrel::SetApplicationTitle(QString());

    vostrel::TFVostrel window;
    const std::unique_ptr<vostrel::TFColor> settingsDialog = vostrel::CreateSettingsDialog(window);
    window.show();
    app.exec();
    return 0;
}
