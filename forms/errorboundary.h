#pragma once
// The error boundary. Every handler that can reach storage or files runs through
// RunGuarded: an error it raises ends the handler there and is shown in the error box
// of the services, and goes no further. Handlers are called from signal connections
// and event filters, and Qt does not carry exceptions through those; this is the one
// place where an error becomes a box.

#include "forms/errorbox.h"
#include "forms/services.h"
#include "settings/apperror.h"

#include <exception>
#include <utility>

namespace vostrel {

// Shows an error's message in the services' error box, in the box's final form.
inline void ShowError(const Services &services, const QString &message)
{
    qCDebug(lcErrors) << "shown:" << message;
    if (services.errorBox)
        services.errorBox(ErrorBoxText(message));
}

// Runs the handler; true when it ran to its end, false when an error was shown.
template<typename Handler>
bool RunGuarded(const Services &services, Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception &e) {
        ShowError(services, ErrorText(e));
    }
    return false;
}

} // namespace vostrel
