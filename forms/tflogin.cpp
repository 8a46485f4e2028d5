#include "forms/tflogin.h"

#include "forms/formtext.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace vostrel {

TFLogin::TFLogin(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("设置日期"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(243, 75);
    move(490, 238);

    Label1 = new QLabel(QStringLiteral("月份"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(32, 15, 41, 17);
    MdpDate = new QDateEdit(this);
    MdpDate->setObjectName(QStringLiteral("MdpDate"));
    MdpDate->setGeometry(80, 11, 145, 21);
    MdpDate->setCalendarPopup(true);
    MdpDate->setDisplayFormat(ShortDateFormat());
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(144, 39, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TFLogin::Button1Click);
}

DayNumber TFLogin::chosenDate() const
{
    const QDate d = MdpDate->date();
    return EncodeDate(d.year(), d.month(), d.day());
}

void TFLogin::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFLogin::FormShow()
{
    if (FormFont) {
        setFont(*FormFont);
        for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Button1)})
            w->setFont(*FormFont);
    }
    // Always today, not the month on show.
    const CivilDate today = DecodeDate(Today ? Today() : vostrel::Today());
    MdpDate->setDate(QDate(today.year, today.month, today.day));
    setWindowTitle(UiText(TextBase, TextId::SetDate));
    Label1->setText(UiText(TextBase, TextId::Month));
    Button1->setText(UiText(TextBase, TextId::Ok));
}

void TFLogin::Button1Click()
{
    if (ShowChosenMonth)
        ShowChosenMonth(chosenDate());
    close();
}

} // namespace vostrel
