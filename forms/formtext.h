#pragma once
// Small helpers shared by the windows: language texts as QString, and placing a
// named control at its designed place.

#include "i18n/texttable.h"

#include <QString>
#include <QWidget>

namespace vostrel {

// A text of the language whose text base is textBase.
inline QString UiText(int textBase, TextId id) { return QString::fromStdString(Text(textBase, id)); }

// A new control of type W named `name`, at its designed place on `parent`.
template<typename W>
W *Place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    W *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

} // namespace vostrel
