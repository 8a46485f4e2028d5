#pragma once
// Access keys (Alt+letter) on the texts of labels and buttons. English marks a letter
// of the word itself ("&Delete"); Chinese and Japanese, whose words have no such
// letter, add it in parentheses after the words ("删除(&D)"), as their Windows and Qt
// programs do. The words themselves stay as the text table has them.

#include <QString>

class QAbstractButton;
class QLabel;

namespace vostrel {

// `text` in the language of `textBase` with `letter` as its access key. An "&" of the
// text itself is kept as a plain "&".
QString WithMnemonic(const QString &text, int textBase, QChar letter);

// The words without the access key's mark, as they are shown and spoken.
QString WithoutMnemonic(const QString &text);

// Puts the marked text on the control and names it by the plain words, so that a
// screen reader says "OK", not "OK(O)".
void SetMnemonicText(QLabel *label, const QString &text, int textBase, QChar letter);
void SetMnemonicText(QAbstractButton *button, const QString &text, int textBase, QChar letter);

} // namespace vostrel
