#pragma once
// A widget's hint shown while the mouse rests on it, whether or not its window is
// active: the calendar sits below other windows and is seldom the active one, and
// Qt shows a hint of its own accord only in the active window. (The cells show
// theirs the same way, from their mouse moves.)

#include <QEvent>
#include <QObject>
#include <QToolTip>
#include <QWidget>

namespace vostrel {

class HoverHint : public QObject {
public:
    // Owned by `widget`.
    explicit HoverHint(QWidget *widget) : QObject(widget), m_widget(widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::Enter && !m_widget->toolTip().isEmpty())
                QToolTip::showText(m_widget->mapToGlobal(QPoint(0, m_widget->height())), m_widget->toolTip(),
                                   m_widget);
            else if (event->type() == QEvent::Leave)
                QToolTip::hideText();
        }
        return false;
    }

private:
    QWidget *m_widget;
};

} // namespace vostrel
