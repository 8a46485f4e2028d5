#pragma once
// The one error type of the program: a user-facing message. Handlers let it reach
// the event loop's guard, which shows it in the standard error box.

#include <QString>
#include <stdexcept>

namespace vostrel {

class AppError : public std::runtime_error {
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vostrel
