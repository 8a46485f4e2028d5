#pragma once
// The repeat choice of the plan editor: the kind of rule, the weekdays of a weekly
// one, its end (none, a date, a number of times), and the next three dates the
// rule gives, so that the user sees what the choice means.

#include "calendar/repeatrule.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;

namespace vostrel {

class RepeatPicker : public QWidget {
    Q_OBJECT
public:
    explicit RepeatPicker(QWidget *parent);

    // Texts of the language; keeps the chosen rule.
    void setTexts(int textBase);
    void setRule(const RepeatRule &rule);
    RepeatRule rule() const;
    // The plan's begin, which the rule repeats; the next dates follow it.
    void setBegin(DayNumber begin);
    // The text of the next three dates as shown.
    QString nextText() const;

    QLabel *Label;         // a child of the owner, for its column of labels
    QComboBox *Kind;       // items in RepeatKind order
    std::array<QCheckBox *, 7> Days{}; // Sunday first
    QComboBox *EndKind;    // no end, a date, a count
    QDateEdit *EndDate;
    QSpinBox *EndCount;
    QLabel *NextDates;

signals:
    void changed();

private:
    void refresh();

    int m_textBase = 10000;
    DayNumber m_begin = 0;
    bool m_loading = false;
};

} // namespace vostrel
