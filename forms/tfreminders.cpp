#include "forms/tfreminders.h"

#include "forms/formtext.h"
#include "forms/mnemonics.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace vostrel {

namespace {

// The same bounds the stored values are held to.
constexpr int kMaxLead = 7 * 24 * 60;
constexpr int kMaxSnooze = 24 * 60;

} // namespace

TFReminders::TFReminders(int textBase, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FReminders"));
    QString caption = UiText(textBase, TextId::ReminderSettings);
    // The menu's "..." says a dialog follows; the dialog's own caption goes without.
    while (caption.endsWith(u'.'))
        caption.chop(1);
    setWindowTitle(caption);

    eLead = new QSpinBox(this);
    eLead->setObjectName(QStringLiteral("eLead"));
    eLead->setRange(0, kMaxLead);
    eSnooze = new QSpinBox(this);
    eSnooze->setObjectName(QStringLiteral("eSnooze"));
    eSnooze->setRange(1, kMaxSnooze);
    cbStyle = new QComboBox(this);
    cbStyle->setObjectName(QStringLiteral("cbStyle"));
    cbStyle->addItem(UiText(textBase, TextId::NoticeStyleDesktop));
    cbStyle->addItem(UiText(textBase, TextId::NoticeStyleOwn));

    m_leadLabel = new QLabel(this);
    SetMnemonicText(m_leadLabel, UiText(textBase, TextId::ReminderLeadTime), textBase, u'R');
    m_snoozeLabel = new QLabel(this);
    SetMnemonicText(m_snoozeLabel, UiText(textBase, TextId::ReminderSnoozeLength), textBase, u'S');
    m_styleLabel = new QLabel(this);
    SetMnemonicText(m_styleLabel, UiText(textBase, TextId::ReminderNoticeStyle), textBase, u'N');

    auto *form = new QFormLayout;
    form->addRow(m_leadLabel, eLead);
    form->addRow(m_snoozeLabel, eSnooze);
    form->addRow(m_styleLabel, cbStyle);

    btOk = new QPushButton(this);
    btOk->setObjectName(QStringLiteral("btOk"));
    SetMnemonicText(btOk, UiText(textBase, TextId::Ok), textBase, u'O');
    btOk->setDefault(true);
    btCancel = new QPushButton(this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    SetMnemonicText(btCancel, UiText(textBase, TextId::Cancel), textBase, u'C');

    // Each field is named by its label and told what it sets.
    for (auto [label, field, help] : {std::tuple<QLabel *, QWidget *, TextId>{m_leadLabel, eLead, TextId::LeadTimeHelp},
                                      {m_snoozeLabel, eSnooze, TextId::SnoozeHelp},
                                      {m_styleLabel, cbStyle, TextId::NoticeStyleHelp}}) {
        label->setBuddy(field);
        field->setAccessibleName(label->accessibleName());
        field->setAccessibleDescription(UiText(textBase, help));
        label->setAccessibleDescription(UiText(textBase, help));
    }
    btOk->setAccessibleDescription(UiText(textBase, TextId::SaveRemindersHelp));
    btCancel->setAccessibleDescription(UiText(textBase, TextId::CloseWithoutSaving));
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);

    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void TFReminders::setValues(int leadMinutes, int snoozeMinutes, int style)
{
    eLead->setValue(leadMinutes);
    eSnooze->setValue(snoozeMinutes);
    cbStyle->setCurrentIndex(style == 1 ? 1 : 0);
}

int TFReminders::leadMinutes() const { return eLead->value(); }
int TFReminders::snoozeMinutes() const { return eSnooze->value(); }
int TFReminders::style() const { return cbStyle->currentIndex(); }

} // namespace vostrel
