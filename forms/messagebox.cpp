#include "forms/messagebox.h"

#include "forms/errorbox.h"

#include <QMessageBox>

namespace vostrel {

namespace {

std::function<void(const QString &)> &handler()
{
    static std::function<void(const QString &)> h;
    return h;
}

} // namespace

void ShowMessageBox(const QString &text)
{
    if (handler()) {
        handler()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

void SetMessageBoxHandler(std::function<void(const QString &)> h) { handler() = std::move(h); }

} // namespace vostrel
