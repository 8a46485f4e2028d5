#pragma once
// Small helpers shared by the windows: language texts as QString, named controls
// whose designed size is the least they get, and a window that grows to hold them.

#include "i18n/texttable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vostrel {

// A text of the language whose text base is textBase.
inline QString UiText(int textBase, TextId id) { return QString::fromStdString(Text(textBase, id)); }

// A new control of type W named `name`, at its designed place on `parent`. For a
// control that keeps manual placement.
template<typename W>
W *Place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    W *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

// The designed size of a control laid out by a layout: the least it gets, however
// short its text. Labels have none: they take the size of their text.
inline constexpr const char *kDesignedSizeProperty = "designedSize";

// A new control of type W named `name` with its designed size, for a layout to place.
template<typename W>
W *Designed(QWidget *parent, const char *name, int width, int height)
{
    W *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty(kDesignedSizeProperty, QSize(width, height));
    w->setMinimumSize(width, height);
    w->resize(width, height);
    return w;
}

// A new label named `name`; it takes the size of its text.
template<typename W>
W *Named(QWidget *parent, const char *name)
{
    W *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// After the texts or the font of a laid-out window changed: every control with a
// designed size gets at least that and at least what its text needs now, and the
// window grows to hold them, never below its designed size. A fixed-size window
// takes exactly that size.
inline void FitToTexts(QWidget *window, const QSize &designed, bool fixedSize)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QVariant d = w->property(kDesignedSizeProperty);
        if (!d.isValid())
            continue;
        // Buttons, lists and pickers grow to their texts; an edit box or a slider
        // keeps its designed size, whatever size it would like.
        const bool showsText = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QAbstractSpinBox *>(w);
        w->setMinimumSize(showsText ? d.toSize().expandedTo(w->sizeHint()) : d.toSize());
    }
    QLayout *layout = window->layout();
    if (!layout)
        return;
    layout->invalidate();
    layout->activate();
    const QSize least = layout->totalMinimumSize().expandedTo(designed);
    if (fixedSize) {
        window->setFixedSize(least);
    } else {
        window->setMinimumSize(least);
        window->resize(window->size().expandedTo(least));
    }
    // A hidden window gets its resize only when shown: place the controls now, so
    // that they stand where they will be shown.
    layout->setGeometry(QRect(QPoint(0, 0), window->size()));
}

} // namespace vostrel
