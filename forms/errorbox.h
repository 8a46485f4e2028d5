#pragma once
// The standard error box and the application title it carries as its caption.

#include <QString>

#include <functional>

namespace vostrel {

QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

// The error text as the box shows it: a full stop is added unless the text already
// ends in one or in a character that sorts before it.
QString ErrorBoxText(const QString &message);

// Shows the error modally with the application title as caption and the error icon.
void ShowErrorBox(const QString &message);
// Replaces the box (tests record the message instead of blocking on a dialog).
void SetErrorBoxHandler(std::function<void(const QString &)> handler);

} // namespace vostrel
