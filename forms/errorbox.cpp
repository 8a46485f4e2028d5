#include "forms/errorbox.h"

#include <QMessageBox>

namespace vostrel {

namespace {

QString &title()
{
    static QString t;
    return t;
}

std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> h;
    return h;
}

} // namespace

QString ApplicationTitle() { return title(); }

void SetApplicationTitle(const QString &t) { title() = t; }

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

void ShowErrorBox(const QString &message)
{
    const QString text = ErrorBoxText(message);
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

void SetErrorBoxHandler(std::function<void(const QString &)> h) { handler() = std::move(h); }

} // namespace vostrel
