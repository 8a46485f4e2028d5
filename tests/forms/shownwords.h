#pragma once
// The words a label or button shows, without the mark of its access key: "&OK",
// "确定(&O)" and "OK" all read as the text table's words, and "&&" as "&". Tests that
// compare the texts of the dialogs read them through this.

#include <QRegularExpression>
#include <QString>

namespace vostrel {

inline QString ShownWords(QString text)
{
    static const QRegularExpression suffix(QStringLiteral("\\(&[^&]\\)"));
    text.remove(suffix);
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&')
            shown += text[i];
        else if (i + 1 < text.size() && text[i + 1] == u'&')
            shown += text[++i];
    }
    return shown;
}

} // namespace vostrel
