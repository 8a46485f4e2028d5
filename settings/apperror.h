#pragma once
// The one error type of the program: a user-facing message. Handlers that can meet
// one run behind the error boundary (forms/errorboundary.h), which shows it.
//
// An error the program deliberately passes over (a reminder tick without a database,
// a day that cannot be captioned) leaves a debug line in the logging category
// "vostrel.errors", off by default; switch it on with
//   QT_LOGGING_RULES="vostrel.errors.debug=true"

#include <QLoggingCategory>
#include <QString>

#include <stdexcept>

namespace vostrel {

Q_DECLARE_LOGGING_CATEGORY(lcErrors)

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

// The text of any exception, for the box or the log.
QString ErrorText(const std::exception &e);

} // namespace vostrel
