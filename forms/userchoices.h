#pragma once
// The choices a flow asks of the user in a window of its own: a file to read, a file
// to write, a dialog to confirm. These are the real ones;
// windows reach them through their services (forms/services.h), which tests replace to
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
// Either chooser (`save` tells which is asked).
using FilePicker = std::function<QString(QWidget *parent, const FileChoice &, bool save)>;
QString PickFile(QWidget *parent, const FileChoice &choice, bool save);

// Runs a dialog modally and gives its result (QDialog::Accepted or Rejected).
int RunDialog(QDialog &dialog);

} // namespace vostrel
