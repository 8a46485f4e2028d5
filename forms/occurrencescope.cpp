#include "forms/occurrencescope.h"

#include "forms/formtext.h"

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
    QPushButton *thisOne = box.addButton(UiText(textBase, TextId::ScopeThisOne), QMessageBox::AcceptRole);
    QPushButton *all = box.addButton(UiText(textBase, TextId::ScopeAll), QMessageBox::DestructiveRole);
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
