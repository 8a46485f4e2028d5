#include "forms/userchoices.h"

#include <QDialog>
#include <QFileDialog>

namespace vostrel {

QString PickFile(QWidget *parent, const FileChoice &choice, bool save)
{
    QFileDialog dialog(parent, choice.caption, choice.start, choice.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !choice.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(choice.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString ChooseOpenFile(QWidget *parent, const FileChoice &choice) { return PickFile(parent, choice, false); }

QString ChooseSaveFile(QWidget *parent, const FileChoice &choice) { return PickFile(parent, choice, true); }

int RunDialog(QDialog &dialog) { return dialog.exec(); }

} // namespace vostrel
