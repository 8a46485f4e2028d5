#pragma once
// The standard error box and the application title it carries as its caption.

#include <QString>

namespace vostrel {

QString ApplicationTitle();
void SetApplicationTitle(const QString &title);

// The error text as the box shows it: a full stop is added unless the text already
// ends in one or in a character that sorts before it.
QString ErrorBoxText(const QString &message);

// Shows the text modally, as it is, with the application title as caption and the
// error icon: the real error box of the services (forms/services.h). The error
// boundary gives it the text already in its final form (ErrorBoxText).
void ShowErrorBox(const QString &text);

} // namespace vostrel
