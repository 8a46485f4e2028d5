#pragma once
// The plain message box of the program's own messages (a text that could not be
// stored, say): the text, the application title as caption, and an OK button.

#include <QString>

#include <functional>

class QWidget;

namespace vostrel {

// Shows the text modally.
void ShowMessageBox(const QString &text);
// Replaces the box (tests record the text instead of blocking on a dialog).
void SetMessageBoxHandler(std::function<void(const QString &)> handler);

// Asks a yes/no question modally (No is the default, so Enter never destroys
// anything); true for Yes.
bool AskQuestion(QWidget *parent, const QString &text);
// Replaces the question box (tests answer it); empty restores the box.
void SetQuestionHandler(std::function<bool(const QString &)> handler);

} // namespace vostrel
