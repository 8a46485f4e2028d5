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

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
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

// Connects a handler that can reach storage, files, pictures or the network: its body
// runs through RunGuarded, so an error becomes the error box instead of escaping
// through the signal. This is the only way such a handler is connected, so a new one
// cannot forget the guard. `handler` is a member of `receiver` (which also ends the
// connection when it goes) or any callable; it takes the signal's arguments or none.
// `services` must live as long as `receiver` (it is normally the receiver's own).
template<typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection ConnectGuarded(const Sender *sender, Signal signal, Receiver *receiver,
                                       const Services &services, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler, &services](const auto &...args) {
        RunGuarded(services, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Receiver *, decltype(args)...>)
                    std::invoke(handler, receiver, args...);
                else
                    std::invoke(handler, receiver);
            } else if constexpr (std::is_invocable_v<Handler, decltype(args)...>) {
                std::invoke(handler, args...);
            } else {
                std::invoke(handler);
            }
        });
    });
}

} // namespace vostrel
