/*
 * Asks for the first and last day of a range in a dialog with two date pickers, converting between
 * the program's day numbers and QDate at both ends. The constructor builds the pickers, limits
 * them to the plan years and seeds them with the default range for today. setRange writes a range
 * into the pickers and range() reads it back out of them. Whenever either date changes, OK is
 * enabled or disabled by comparing the two days. Each non-spontaneous show runs FormShow, which
 * applies the form font and fills in the texts for TextBase.
 */
#include "forms/tfimportrange.h"

#include "exchange/exchangetext.h"
#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "settings/dateformats.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vostrel {

namespace {

// Splits the day number into year, month and day and builds the QDate from them.
QDate ToQDate(DayNumber day)
{
    const CivilDate d = DecodeDate(day);
    return QDate(d.year, d.month, d.day);
}

// Inverse of ToQDate, so a range read back by range() encodes the same days that setRange showed.
DayNumber FromQDate(const QDate &d) { return EncodeDate(d.year(), d.month(), d.day()); }

} // namespace

TFImportRange::TFImportRange(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FImportRange"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(360);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    Label2 = new QLabel(QStringLiteral("–"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DateTimePicker2 = new QDateEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    for (QDateEdit *picker : {DateTimePicker1, DateTimePicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(ShortDateFormat());
        // Both ends share one span, from 1 January of kFirstPlanYear to 31 December of
        // kLastPlanYear, so no day outside the plan years can be picked.
        picker->setDateRange(QDate(kFirstPlanYear, 1, 1), QDate(kLastPlanYear, 12, 31));
    }
    // The label's access key moves focus to the first picker.
    Label1->setBuddy(DateTimePicker1);
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Equal dates keep OK enabled, so a one-day range is allowed; only a last day before the first
    // disables it.
    auto check = [this] { Button1->setEnabled(DateTimePicker2->date() >= DateTimePicker1->date()); };
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, check);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, check);

    auto *days = new QHBoxLayout;
    days->addWidget(DateTimePicker1, 1);
    days->addWidget(Label2);
    days->addWidget(DateTimePicker2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(days);
    layout->addLayout(buttons);

    // The pickers open on the default range for today; a caller can replace it with setRange
    // before showing the dialog.
    setRange(DefaultOccurrenceRange(Today()));
}

void TFImportRange::setRange(const OccurrenceRange &range)
{
    DateTimePicker1->setDate(ToQDate(range.firstDay));
    DateTimePicker2->setDate(ToQDate(range.lastDay));
}

OccurrenceRange TFImportRange::range() const
{
    // Read from the pickers on each call, so it includes edits made after setRange.
    return {FromQDate(DateTimePicker1->date()), FromQDate(DateTimePicker2->date())};
}

void TFImportRange::showEvent(QShowEvent *event)
{
    // Only shows requested by the program refill the texts; a spontaneous show from the window
    // system leaves them as they are.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TFImportRange::FormShow()
{
    if (FormFont) {
        setFont(*FormFont);
        // Each child is given the font explicitly, not just the dialog.
        for (QWidget *w : findChildren<QWidget *>())
            w->setFont(*FormFont);
    }
    setWindowTitle(ExchangeString(TextBase, TextId::ImportPlans));
    SetMnemonicText(Label1, ExchangeString(TextBase, TextId::RepeatDays), TextBase, u'D');
    SetMnemonicText(Button1, UiText(TextBase, TextId::Ok), TextBase, u'O');
    SetMnemonicText(Button2, ExchangeString(TextBase, TextId::Cancel), TextBase, u'C');
    // The question names the range; each picker says which end it holds.
    Label1->setAccessibleDescription(Label1->accessibleName());
    DateTimePicker1->setAccessibleName(UiText(TextBase, TextId::RangeFirstDay));
    DateTimePicker1->setAccessibleDescription(Label1->accessibleName());
    DateTimePicker2->setAccessibleName(UiText(TextBase, TextId::RangeLastDay));
    DateTimePicker2->setAccessibleDescription(Label1->accessibleName());
    Button1->setAccessibleDescription(UiText(TextBase, TextId::ImportRangeOkHelp));
    Button2->setAccessibleDescription(UiText(TextBase, TextId::StopImportHelp));
    // Resizes to fit the new texts, which can be longer in another language.
    adjustSize();
}

} // namespace vostrel
