#include "forms/fieldtabs.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>

namespace vostrel {

namespace {

class PickerTabs : public QObject {
public:
    PickerTabs(QWidget *dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // The dialog moves the focus on from the focused picker.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_dialog, &copy);
        return true;
    }

private:
    QWidget *m_dialog;
};

} // namespace

void TabLeavesPickers(QWidget *dialog)
{
    auto *tabs = new PickerTabs(dialog);
    for (QDateTimeEdit *picker : dialog->findChildren<QDateTimeEdit *>())
        picker->installEventFilter(tabs);
}

} // namespace vostrel
