#include "app/vostrelapplication.h"

#include "forms/errorbox.h"
#include "settings/apperror.h"

namespace vostrel {

VostrelApplication::VostrelApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VostrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError &e) {
        ShowErrorBox(e.message());
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace vostrel
