// Vostrel: one month of plans on the desktop.
#include "app/tfvostrel.h"
#include "app/vostrelapplication.h"
#include "forms/errorbox.h"
#include "forms/tfcolor.h"
#include "platform/singleinstance.h"

#include <QIcon>

namespace {

// "--reminder-interval=MS": the end-to-end check cannot wait the designed minute for a
// reminder tick. No other argument means anything.
int reminderIntervalArgument(const QStringList &arguments)
{
    const QString option = QStringLiteral("--reminder-interval=");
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
    if (const int ms = reminderIntervalArgument(QCoreApplication::arguments()))
        window.Timer3->setInterval(ms);
    const std::unique_ptr<vostrel::TFColor> settingsDialog = vostrel::CreateSettingsDialog(window);
    window.show();
    app.exec();
    return 0;
}
