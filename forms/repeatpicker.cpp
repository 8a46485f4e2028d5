#include "forms/repeatpicker.h"

#include "forms/formtext.h"
#include "forms/mnemonics.h"
#include "settings/dateformats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace vostrel {

namespace {

enum EndChoice { EndNever = 0, EndOnDate = 1, EndAfterCount = 2 };

constexpr int kShownDates = 3;

} // namespace

RepeatPicker::RepeatPicker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RepeatPicker"));
    // The label stands in the owner's column of labels, beside the picker.
    Label = new QLabel(parent);
    Label->setObjectName(QStringLiteral("RepeatLabel"));
    Kind = new QComboBox(this);
    Kind->setObjectName(QStringLiteral("RepeatKind"));
    Label->setBuddy(Kind);
    EndKind = new QComboBox(this);
    EndKind->setObjectName(QStringLiteral("RepeatEnd"));
    EndDate = new QDateEdit(this);
    EndDate->setObjectName(QStringLiteral("RepeatEndDate"));
    EndDate->setCalendarPopup(true);
    EndDate->setDisplayFormat(ShortDateFormat());
    EndCount = new QSpinBox(this);
    EndCount->setObjectName(QStringLiteral("RepeatEndCount"));
    EndCount->setRange(2, 999);
    EndCount->setValue(10);
    NextDates = new QLabel(this);
    NextDates->setObjectName(QStringLiteral("RepeatNext"));
    NextDates->setWordWrap(true);

    auto *days = new QHBoxLayout;
    days->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < Days.size(); ++i) {
        Days[i] = new QCheckBox(this);
        Days[i]->setObjectName(QStringLiteral("RepeatDay%1").arg(i));
        days->addWidget(Days[i]);
        connect(Days[i], &QCheckBox::toggled, this, &RepeatPicker::refresh);
    }
    days->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Kind, 0, 0);
    grid->addWidget(EndKind, 0, 1);
    grid->addWidget(EndDate, 0, 2);
    grid->addWidget(EndCount, 0, 2);
    grid->addLayout(days, 1, 0, 1, 3);
    grid->addWidget(NextDates, 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    // Rows stay at the top while the weekdays and dates are hidden.
    grid->setRowStretch(3, 1);

    connect(Kind, qOverload<int>(&QComboBox::currentIndexChanged), this, &RepeatPicker::refresh);
    connect(EndKind, qOverload<int>(&QComboBox::currentIndexChanged), this, &RepeatPicker::refresh);
    connect(EndDate, &QDateEdit::dateChanged, this, &RepeatPicker::refresh);
    connect(EndCount, qOverload<int>(&QSpinBox::valueChanged), this, &RepeatPicker::refresh);
    setTexts(m_textBase);
}

void RepeatPicker::setTexts(int textBase)
{
    const RepeatRule kept = rule();
    m_textBase = textBase;
    m_loading = true;
    SetMnemonicText(Label, UiText(textBase, TextId::Repeat), textBase, u'R');
    Kind->clear();
    for (TextId id : {TextId::RepeatNone, TextId::RepeatDaily, TextId::RepeatWeekly, TextId::RepeatMonthly,
                      TextId::RepeatYearlySolar, TextId::RepeatYearlyLunar, TextId::RepeatMonthlyLunar})
        Kind->addItem(UiText(textBase, id));
    EndKind->clear();
    for (TextId id : {TextId::RepeatEndNever, TextId::RepeatEndDate, TextId::RepeatEndCount})
        EndKind->addItem(UiText(textBase, id));
    const QStringList names = UiText(textBase, TextId::RepeatWeekdays).split(u'|');
    for (size_t i = 0; i < Days.size(); ++i)
        Days[i]->setText(names.value(static_cast<int>(i)));
    m_loading = false;
    setRule(kept);
}

void RepeatPicker::setRule(const RepeatRule &rule)
{
    m_loading = true;
    Kind->setCurrentIndex(static_cast<int>(rule.Kind));
    for (size_t i = 0; i < Days.size(); ++i)
        Days[i]->setChecked((rule.WeekdayMask & (1u << i)) != 0);
    if (rule.Until > 0) {
        EndKind->setCurrentIndex(EndOnDate);
        EndDate->setDate(FromDayNumber(rule.Until).date());
    } else if (rule.Count > 0) {
        EndKind->setCurrentIndex(EndAfterCount);
        EndCount->setValue(rule.Count);
    } else {
        EndKind->setCurrentIndex(EndNever);
    }
    m_loading = false;
    refresh();
}

RepeatRule RepeatPicker::rule() const
{
    RepeatRule r;
    const int kind = Kind->currentIndex();
    r.Kind = kind >= kFirstRepeatKind && kind <= kLastRepeatKind ? RepeatKind(kind) : RepeatKind::None;
    if (r.Kind == RepeatKind::None)
        return r;
    if (r.Kind == RepeatKind::Weekly) {
        for (size_t i = 0; i < Days.size(); ++i) {
            if (Days[i]->isChecked())
                r.WeekdayMask |= 1u << i;
        }
    }
    if (EndKind->currentIndex() == EndOnDate)
        r.Until = std::floor(ToDayNumber(EndDate->date().startOfDay()));
    else if (EndKind->currentIndex() == EndAfterCount)
        r.Count = EndCount->value();
    return r;
}

void RepeatPicker::setBegin(DayNumber begin)
{
    m_begin = begin;
    if (EndDate->date() < FromDayNumber(begin).date())
        EndDate->setDate(FromDayNumber(begin).date().addYears(1));
    refresh();
}

QString RepeatPicker::nextText() const
{
    const RepeatRule r = rule();
    if (r.Kind == RepeatKind::None)
        return QString();
    const auto next = NextOccurrences(r, m_begin, m_begin, kShownDates);
    if (next.empty())
        return UiText(m_textBase, TextId::RepeatNoNext);
    QStringList dates;
    for (DayNumber d : next)
        dates << DateToStr(d);
    return UiText(m_textBase, TextId::RepeatNext).arg(dates.join(QStringLiteral(", ")));
}

void RepeatPicker::refresh()
{
    if (m_loading)
        return;
    const bool repeats = Kind->currentIndex() > 0;
    const bool weekly = Kind->currentIndex() == int(RepeatKind::Weekly);
    if (weekly && m_begin > 0 && std::none_of(Days.begin(), Days.end(), [](QCheckBox *b) { return b->isChecked(); })) {
        // A weekly rule starts on the plan's own weekday.
        m_loading = true;
        Days[static_cast<size_t>(DayOfWeek(m_begin) - 1)]->setChecked(true);
        m_loading = false;
    }
    for (QCheckBox *box : Days)
        box->setVisible(weekly);
    EndKind->setVisible(repeats);
    EndDate->setVisible(repeats && EndKind->currentIndex() == EndOnDate);
    EndCount->setVisible(repeats && EndKind->currentIndex() == EndAfterCount);
    NextDates->setVisible(repeats);
    NextDates->setText(nextText());
    emit changed();
}

} // namespace vostrel
