#include "app/vostrelapplication.h"

#include "settings/apperror.h"

namespace vostrel {

VostrelApplication::VostrelApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VostrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        qCCritical(lcErrors) << "error outside the error boundary:" << ErrorText(e);
    }
    return false;
}

} // namespace vostrel
