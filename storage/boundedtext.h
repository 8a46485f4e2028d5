#pragma once
// Texts with a byte limit, the way the plan table and the query hold them: at most
// N bytes of UTF-8, cut only between characters, and always valid Unicode.

#include <QString>

namespace vostrel {

// The longest start of `text` whose UTF-8 form has at most maxBytes bytes.
QString CutToUtf8Bytes(const QString &text, int maxBytes);
// The text with every unpaired UTF-16 surrogate replaced by U+FFFD. The database
// engines would otherwise take the next character as its other half (SQLite) or
// refuse the text.
QString ReplaceLoneSurrogates(const QString &text);
// Removes leading and trailing blanks and control characters (everything up to
// U+0020), as the editors' trimming does.
QString TrimBlanksAndControls(const QString &text);

template <int MaxBytes>
class BoundedText {
public:
    BoundedText() = default;
    // Implicit on purpose: assigning any text cuts it, like a fixed-size string.
    BoundedText(const QString &text) : m_text(CutToUtf8Bytes(ReplaceLoneSurrogates(text), MaxBytes)) {}
    BoundedText(const char *utf8) : BoundedText(QString::fromUtf8(utf8)) {}

    const QString &text() const { return m_text; }
    operator const QString &() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

    friend bool operator==(const BoundedText &a, const BoundedText &b) { return a.m_text == b.m_text; }
    friend bool operator!=(const BoundedText &a, const BoundedText &b) { return !(a == b); }

private:
    QString m_text;
};

} // namespace vostrel
