#pragma once
// The plain message box of the program's own messages (a text that could not be
// stored, say): the text, the application title as caption, and an OK button.

#include <QString>

namespace vostrel {

// Shows the text modally: the real message box of the services (forms/services.h).
void ShowMessageBox(const QString &text);

} // namespace vostrel
