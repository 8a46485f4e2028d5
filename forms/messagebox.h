#pragma once
// The plain message box of the program's own messages (a text that could not be
// stored, say): the text, the application title as caption, and an OK button.

#include <QString>

#include <functional>

namespace vostrel {

// Shows the text modally.
void ShowMessageBox(const QString &text);
// Replaces the box (tests record the text instead of blocking on a dialog).
void SetMessageBoxHandler(std::function<void(const QString &)> handler);

} // namespace vostrel
