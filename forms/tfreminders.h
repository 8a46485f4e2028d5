#pragma once
// The reminders dialog: how long before a plan it is announced, how long a snooze
// lasts and whether reminders go to the desktop's notifications or to the
// program's own sliding notice.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vostrel {

class TFReminders : public QDialog {
    Q_OBJECT
public:
    explicit TFReminders(int textBase, QWidget *parent = nullptr);

    QSpinBox *eLead = nullptr;
    QSpinBox *eSnooze = nullptr;
    QComboBox *cbStyle = nullptr; // 0 desktop notification, 1 own notice
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

    void setValues(int leadMinutes, int snoozeMinutes, int style);
    int leadMinutes() const;
    int snoozeMinutes() const;
    int style() const;

private:
    QLabel *m_leadLabel = nullptr;
    QLabel *m_snoozeLabel = nullptr;
    QLabel *m_styleLabel = nullptr;
};

} // namespace vostrel
