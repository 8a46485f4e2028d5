#include "forms/planeditorkeys.h"

#include "forms/formtext.h"
#include "forms/tfplan.h"
#include "i18n/texttable.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace vostrel {

PlanEditorKeys::PlanEditorKeys(TFPlan *editor) : QObject(editor), m_editor(editor)
{
    editor->installEventFilter(this);
    for (QWidget *w : editor->findChildren<QWidget *>())
        w->installEventFilter(this);
}

QString PlanEditorKeys::snapshot() const
{
    const TFPlan &e = *m_editor;
    return QStringList{e.Content->toPlainText(), e.BeginDate->date().toString(Qt::ISODate),
                       e.dtpTime->time().toString(Qt::ISODate), e.Status->currentText(), e.priority->currentText()}
        .join(QChar(0));
}

void PlanEditorKeys::remember() { m_shown = snapshot(); }

bool PlanEditorKeys::changed() const { return snapshot() != m_shown; }

bool PlanEditorKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlEnter = mods == Qt::ControlModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    const bool ctrlTab = mods == Qt::ControlModifier && key->key() == Qt::Key_Tab && watched == m_editor->Content;
    const bool escape = mods == Qt::NoModifier && key->key() == Qt::Key_Escape;
    if (!ctrlEnter && !ctrlTab && !escape)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The key is ours, not a shortcut's.
        event->accept();
        return true;
    }
    if (ctrlEnter) {
        if (m_editor->BitBtn1->isEnabled())
            m_editor->BitBtn1Click();
    } else if (ctrlTab) {
        m_editor->Content->insertPlainText(QStringLiteral("\t"));
    } else if (!changed() || m_editor->services().question(m_editor, UiText(m_editor->TextBase, TextId::DiscardTypingQuestion))) {
        m_editor->reject();
    }
    return true;
}

} // namespace vostrel
