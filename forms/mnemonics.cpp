#include "forms/mnemonics.h"

#include "i18n/texttable.h"

#include <QAbstractButton>
#include <QLabel>

namespace vostrel {

namespace {

// Texts of Chinese and Japanese script take the key in parentheses; a Latin word
// ("Excel") in those languages is marked in place like an English one.
bool HasEastAsianScript(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}

// Where `letter` stands in `text`: at the start of a word if it does anywhere, else
// its first place; -1 when it is not there.
qsizetype LetterPlace(const QString &text, QChar letter)
{
    const QChar wanted = letter.toLower();
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].toLower() != wanted)
            continue;
        if (i == 0 || !text[i - 1].isLetter())
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

// Blanks, colons and ellipses end a text after its key: "日期(&D):", "设置(&S)...".
bool TrailingMark(QChar c)
{
    return c.isSpace() || c == u':' || c == u'\xFF1A' || c == u'.' || c == u'\x2026';
}

} // namespace

QString WithMnemonic(const QString &text, int textBase, QChar letter)
{
    QString escaped = text;
    escaped.replace(QStringLiteral("&"), QStringLiteral("&&"));
    const bool inPlace = textBase == kTextBaseEnglish || !HasEastAsianScript(text);
    if (inPlace) {
        const qsizetype at = LetterPlace(escaped, letter);
        if (at >= 0 && escaped[at] != u'&')
            return escaped.insert(at, u'&');
    }
    qsizetype end = escaped.size();
    while (end > 0 && TrailingMark(escaped[end - 1]))
        --end;
    return escaped.insert(end, QStringLiteral("(&") + letter.toUpper() + u')');
}

QString WithoutMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(' && i + 3 < text.size() && text[i + 1] == u'&' && text[i + 2] != u'&'
            && text[i + 3] == u')') {
            i += 3;
        } else if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                plain += text[++i];
        } else {
            plain += text[i];
        }
    }
    return plain;
}

void SetMnemonicText(QLabel *label, const QString &text, int textBase, QChar letter)
{
    label->setText(WithMnemonic(text, textBase, letter));
    label->setAccessibleName(text);
}

void SetMnemonicText(QAbstractButton *button, const QString &text, int textBase, QChar letter)
{
    button->setText(WithMnemonic(text, textBase, letter));
    button->setAccessibleName(text);
}

} // namespace vostrel
