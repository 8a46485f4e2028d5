#pragma once
// The error boundary. Every handler that can reach storage or files runs through
// RunGuarded: an error it raises ends the handler there and is shown in the error box
// of the services, and goes no further. Handlers are called from signal connections
// and event filters, and Qt does not carry exceptions through those; this is the one
// place where an error becomes a box. A file that could not be saved meanwhile (the
// settings on a full disk) is told here too, once per file and run, after the handler.

#include "forms/errorbox.h"
#include "forms/services.h"
#include "platform/savefailures.h"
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

// Shows the files that could not be saved and were not told yet, in one box.
inline void ShowSaveFailures(const Services &services)
{
    const QString text = TakeSaveFailureText();
    if (!text.isEmpty())
        ShowError(services, text);
}

// Runs the handler; true when it ran to its end, false when an error was shown.
template<typename Handler>
bool RunGuarded(const Services &services, Handler &&handler)
{
    bool ran = false;
    try {
        std::forward<Handler>(handler)();
        ran = true;
    } catch (const std::exception &e) {
        ShowError(services, ErrorText(e));
    }
    ShowSaveFailures(services);
    return ran;
}

} // namespace vostrel
