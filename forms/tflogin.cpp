#include "forms/tflogin.h"

#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "i18n/texttable.h"
#include "settings/dateformats.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace vostrel {

namespace {

// The picker as designed; it grows when its texts need more room.
constexpr QSize kDesignedSize(243, 75);
// The label's designed column and the margin left of it.
constexpr int kLabelWidth = 41;
constexpr int kLeftMargin = 32;

} // namespace

TFLogin::TFLogin(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("设置日期"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(kDesignedSize);
    move(490, 238);

    Label1 = Named<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("月份"));
    MdpDate = Designed<QDateEdit>(this, "MdpDate", 145, 21);
    MdpDate->setCalendarPopup(true);
    MdpDate->setDisplayFormat(ShortDateFormat());
    Button1 = Designed<QPushButton>(this, "Button1", 75, 25);
    Button1->setText(QStringLiteral("确定"));
    Button1->setDefault(true);
    Label1->setBuddy(MdpDate);

    // As designed: the label left of the picker, the button under the picker's right
    // part.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(kLeftMargin, 8, 18, 10);
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(7);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(MdpDate, 0, 1);
    grid->addWidget(Button1, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    FitToTexts(this, kDesignedSize, true);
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
    SetMnemonicText(Label1, UiText(TextBase, TextId::Month), TextBase, u'M');
    SetMnemonicText(Button1, UiText(TextBase, TextId::Ok), TextBase, u'O');
    // The picker keeps its designed place: a label longer than designed, as with its
    // access key in parentheses, takes its room from the left margin first.
    const int labelWidth = std::max(kLabelWidth, Label1->sizeHint().width());
    layout()->setContentsMargins(std::max(8, kLeftMargin + kLabelWidth - labelWidth), 8, 18, 10);
    FitToTexts(this, kDesignedSize, true);
}

void TFLogin::Button1Click()
{
    if (ShowChosenMonth)
        ShowChosenMonth(chosenDate());
    close();
}

} // namespace vostrel
