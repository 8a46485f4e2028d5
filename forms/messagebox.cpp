#include "forms/messagebox.h"

#include "forms/errorbox.h"

#include <QMessageBox>

namespace vostrel {

void ShowMessageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace vostrel
