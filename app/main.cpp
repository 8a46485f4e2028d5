// Vostrel: one month of plans on the desktop.
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "forms/errorbox.h"
#include "forms/tfcolor.h"
#include "platform/singleinstance.h"

#include <QIcon>

int main(int argc, char **argv)
{
    // A second copy ends at once, silently and successfully; the lock goes with
    // the process however it ends.
    const vostrel::SingleInstanceLock lock = vostrel::AcquireSingleInstance(QStringLiteral("Vostrel"));
    if (lock.result == vostrel::SingleInstanceLock::Result::HeldByAnother)
        return 0;

    vostrel::VostrelApplication app(argc, argv);
    if (lock.result == vostrel::SingleInstanceLock::Result::Unavailable) {
        // Without the lock two copies could write one settings file and one calendar.
        vostrel::SetApplicationTitle(QString());
        vostrel::ShowErrorBox(vostrel::SingleInstanceFailureText(lock.error));
        return 1;
    }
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
