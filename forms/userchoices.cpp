#include "forms/userchoices.h"

#include <QDialog>
#include <QFileDialog>

namespace vostrel {

namespace {

FileChooser &Chooser()
{
    static FileChooser chooser;
    return chooser;
}

std::function<int(QDialog &)> &Runner()
{
    static std::function<int(QDialog &)> runner;
    return runner;
}

QString Choose(QWidget *parent, const FileChoice &choice, bool save)
{
    if (Chooser())
        return Chooser()(choice, save);
    QFileDialog dialog(parent, choice.caption, choice.start, choice.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !choice.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(choice.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString ChooseOpenFile(QWidget *parent, const FileChoice &choice) { return Choose(parent, choice, false); }

QString ChooseSaveFile(QWidget *parent, const FileChoice &choice) { return Choose(parent, choice, true); }

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

int RunDialog(QDialog &dialog)
{
    if (Runner())
        return Runner()(dialog);
    return dialog.exec();
}

void SetDialogRunner(std::function<int(QDialog &)> runner) { Runner() = std::move(runner); }

} // namespace vostrel
