#include "settings/apperror.h"

namespace vostrel {

// Debug lines are off unless asked for; warnings and above are always on.
Q_LOGGING_CATEGORY(lcErrors, "vostrel.errors", QtInfoMsg)

QString ErrorText(const std::exception &e)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&e))
        return appError->message();
    return QString::fromUtf8(e.what());
}

} // namespace vostrel
