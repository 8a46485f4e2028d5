#pragma once
// The plain message box of the program's own messages (a text that could not be
// stored, say): the text, the application title as caption, and an OK button.

#include <QString>

class QWidget;

namespace vostrel {

// Shows the text modally: the real message box of the services (forms/services.h).
void ShowMessageBox(const QString &text);

// Asks a yes/no question modally (No is the default, so Enter never destroys
// anything); true for Yes: the real question box of the services.
bool AskQuestion(QWidget *parent, const QString &text);

} // namespace vostrel
