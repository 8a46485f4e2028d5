#pragma once
// The choices a flow asks of the user in a window of its own: a file to read, a file
// to write, a dialog to confirm. Each can be replaced by a handler, so that tests
// answer instead of blocking on a modal window.

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace vostrel {

struct FileChoice {
    QString caption;
    QString start;         // folder, or a suggested file path for saving
    QString filter;        // "Name (*.ext);;..."
    QString defaultSuffix; // added to a typed name without one (saving only)
};

// The chosen file's path; empty when cancelled.
QString ChooseOpenFile(QWidget *parent, const FileChoice &choice);
QString ChooseSaveFile(QWidget *parent, const FileChoice &choice);
// Replaces both choosers (`save` tells which is asked); empty restores the dialogs.
using FileChooser = std::function<QString(const FileChoice &, bool save)>;
void SetFileChooser(FileChooser chooser);

// Runs a dialog modally and gives its result (QDialog::Accepted or Rejected).
int RunDialog(QDialog &dialog);
// Replaces the modal run; the handler gets the dialog already filled. Empty restores it.
void SetDialogRunner(std::function<int(QDialog &)> runner);

} // namespace vostrel
