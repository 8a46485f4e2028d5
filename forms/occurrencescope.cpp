#include "forms/occurrencescope.h"

#include "forms/formtext.h"
#include "forms/mnemonics.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vostrel {

OccurrenceScope AskOccurrenceScope(QWidget *parent, int textBase, bool deleting)
{
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("OccurrenceScope"));
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(UiText(textBase, deleting ? TextId::ScopeQuestionDelete : TextId::ScopeQuestionChange));
    QPushButton *thisOne = box.addButton(QString(), QMessageBox::AcceptRole);
    SetMnemonicText(thisOne, UiText(textBase, TextId::ScopeThisOne), textBase, u'T');
    QPushButton *all = box.addButton(QString(), QMessageBox::DestructiveRole);
    SetMnemonicText(all, UiText(textBase, TextId::ScopeAll), textBase, u'A');
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(thisOne);
    box.exec();
    if (box.clickedButton() == thisOne)
        return OccurrenceScope::ThisOne;
    if (box.clickedButton() == all)
        return OccurrenceScope::All;
    return OccurrenceScope::Cancel;
}

} // namespace vostrel
