#include "forms/tfquery.h"

#include "forms/formtext.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QShowEvent>

namespace vostrel {

TFQuery::TFQuery(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FQuery"));
    setWindowTitle(QStringLiteral("工作记录查询"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(303, 144);

    Label1 = Place<QLabel>(this, "Label1", 16, 14, 41, 13);
    Label1->setText(QStringLiteral("日期:"));
    DateTimePicker1 = Place<QDateEdit>(this, "DateTimePicker1", 72, 8, 89, 21);
    Label2 = Place<QLabel>(this, "Label2", 167, 13, 20, 13);
    Label2->setText(QStringLiteral("至"));
    DateTimePicker2 = Place<QDateEdit>(this, "DateTimePicker2", 192, 8, 89, 21);
    Label4 = Place<QLabel>(this, "Label4", 16, 48, 41, 13);
    Label4->setText(QStringLiteral("内容"));
    eTitle = Place<QLineEdit>(this, "eTitle", 72, 40, 209, 21);
    eTitle->setText(QStringLiteral(" "));
    Label7 = Place<QLabel>(this, "Label7", 16, 74, 41, 13);
    Label7->setText(QStringLiteral("状态"));
    Status = Place<QComboBox>(this, "Status", 72, 72, 209, 21);
    Status->setEditable(true);
    Status->setInsertPolicy(QComboBox::NoInsert);
    // In status code order, so the item index is the code; never translated.
    Status->addItems({QStringLiteral("待办"), QStringLiteral("正办"), QStringLiteral("办完")});
    Status->setCurrentIndex(-1);
    Button1 = Place<QPushButton>(this, "Button1", 200, 104, 75, 25);
    Button1->setText(QStringLiteral("确定"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    for (QDateEdit *picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(ShortDateFormat());
    }

    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, eTitle);
    setTabOrder(eTitle, Button1);
    setTabOrder(Button1, Status);
    DateTimePicker1->setFocus();
}

int TFQuery::StatusIndex() const
{
    if (Status->currentText().isEmpty())
        return -1;
    return Status->findText(Status->currentText(), Qt::MatchExactly);
}

QueryFilter TFQuery::Filter() const
{
    const QDate first = DateTimePicker1->date();
    const QDate last = DateTimePicker2->date();
    return MakeQueryFilter(EncodeDate(first.year(), first.month(), first.day()),
                           EncodeDate(last.year(), last.month(), last.day()), eTitle->text(), StatusIndex());
}

void TFQuery::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFQuery::FormShow()
{
    if (FormFont) {
        setFont(*FormFont);
        const QObjectList kids = children();
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
            QWidget *w = qobject_cast<QWidget *>(*it);
            if (qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QDateEdit *>(w))
                w->setFont(*FormFont);
        }
    }
    setWindowTitle(UiText(TextBase, TextId::PriorityNormal));
    Label1->setText(UiText(TextBase, TextId::Date));
    Label4->setText(UiText(TextBase, TextId::Content));
    Label7->setText(UiText(TextBase, TextId::Status));
    Button1->setText(UiText(TextBase, TextId::Ok));
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today.addDays(-30));
    DateTimePicker2->setDate(today);
}

} // namespace vostrel
