#include "forms/tfreminders.h"

#include "forms/formtext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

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

    m_leadLabel = new QLabel(UiText(textBase, TextId::ReminderLeadTime), this);
    m_snoozeLabel = new QLabel(UiText(textBase, TextId::ReminderSnoozeLength), this);
    m_styleLabel = new QLabel(UiText(textBase, TextId::ReminderNoticeStyle), this);

    auto *form = new QFormLayout;
    form->addRow(m_leadLabel, eLead);
    form->addRow(m_snoozeLabel, eSnooze);
    form->addRow(m_styleLabel, cbStyle);

    btOk = new QPushButton(UiText(textBase, TextId::Ok), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(UiText(textBase, TextId::Cancel), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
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
