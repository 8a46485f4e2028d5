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

namespace {

std::function<bool(const QString &)> &questionHandler()
{
    static std::function<bool(const QString &)> h;
    return h;
}

} // namespace

bool AskQuestion(QWidget *parent, const QString &text)
{
    if (questionHandler())
        return questionHandler()(text);
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void SetQuestionHandler(std::function<bool(const QString &)> h) { questionHandler() = std::move(h); }

} // namespace vostrel
