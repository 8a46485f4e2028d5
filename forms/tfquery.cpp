#include "forms/tfquery.h"

#include "forms/fieldtabs.h"
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QShowEvent>

namespace vostrel {

namespace {

// The dialog as designed; it grows when its texts need more room.
constexpr QSize kDesignedSize(303, 144);

} // namespace

TFQuery::TFQuery(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FQuery"));
    setWindowTitle(QStringLiteral("工作记录查询"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kDesignedSize);

    Label1 = Named<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("日期:"));
    DateTimePicker1 = Designed<QDateEdit>(this, "DateTimePicker1", 89, 21);
    Label2 = Named<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("至"));
    DateTimePicker2 = Designed<QDateEdit>(this, "DateTimePicker2", 89, 21);
    Label4 = Named<QLabel>(this, "Label4");
    Label4->setText(QStringLiteral("内容"));
    eTitle = Designed<QLineEdit>(this, "eTitle", 209, 21);
    eTitle->setText(QStringLiteral(" "));
    Label7 = Named<QLabel>(this, "Label7");
    Label7->setText(QStringLiteral("状态"));
    Status = Designed<QComboBox>(this, "Status", 209, 21);
    Status->setEditable(true);
    Status->setInsertPolicy(QComboBox::NoInsert);
    Status->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // In status code order, so the item index is the code; never translated.
    Status->addItems({QStringLiteral("待办"), QStringLiteral("正办"), QStringLiteral("办完")});
    Status->setCurrentIndex(-1);
    Button1 = Designed<QPushButton>(this, "Button1", 75, 25);
    Button1->setText(QStringLiteral("确定"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // As designed: the range on the first row, the text and the status under it, the
    // button at the bottom right.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 8, 22, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(Label2, 0, 2, Qt::AlignCenter);
    grid->addWidget(DateTimePicker2, 0, 3);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(eTitle, 1, 1, 1, 3);
    grid->addWidget(Label7, 2, 0);
    grid->addWidget(Status, 2, 1, 1, 3);
    grid->addWidget(Button1, 3, 3, Qt::AlignRight);
    grid->setColumnMinimumWidth(0, 50);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    for (QDateEdit *picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(ShortDateFormat());
    }

    // In reading order, the button last.
    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, eTitle);
    setTabOrder(eTitle, Status);
    setTabOrder(Status, Button1);
    // Screen readers name each field by its label.
    Label1->setBuddy(DateTimePicker1);
    Label2->setBuddy(DateTimePicker2);
    Label4->setBuddy(eTitle);
    Label7->setBuddy(Status);
    TabLeavesPickers(this);
    DateTimePicker1->setFocus();
    FitToTexts(this, kDesignedSize, true);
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
    SetMnemonicText(Label1, UiText(TextBase, TextId::Date), TextBase, u'D');
    SetMnemonicText(Label4, UiText(TextBase, TextId::Content), TextBase, u'C');
    SetMnemonicText(Label7, UiText(TextBase, TextId::Status), TextBase, u'S');
    SetMnemonicText(Button1, UiText(TextBase, TextId::Ok), TextBase, u'O');
    // "至" stays as it is in every language; its key, "to", reaches the last day.
    SetMnemonicText(Label2, QStringLiteral("至"), TextBase, u'T');
    // A drop-down list would otherwise be named by its current item.
    Status->setAccessibleName(Label7->accessibleName());
    for (auto [label, field] : {std::pair<QLabel *, QWidget *>{Label1, DateTimePicker1}, {Label2, DateTimePicker2},
                                {Label4, eTitle}, {Label7, Status}})
        field->setAccessibleDescription(WithoutMnemonic(label->text()));
    Button1->setAccessibleDescription(Button1->accessibleName());
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today.addDays(-30));
    DateTimePicker2->setDate(today);
    FitToTexts(this, kDesignedSize, true);
}

} // namespace vostrel
