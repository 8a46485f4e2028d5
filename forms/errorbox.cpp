#include "forms/errorbox.h"

#include <QMessageBox>

namespace vostrel {

namespace {

QString &title()
{
    static QString t;
    return t;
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

void ShowErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace vostrel
