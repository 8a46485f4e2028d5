#pragma once
// The plan editor: the date, time, text, priority and status of one plan. A new plan
// is added in a modal run; a stored plan is changed or deleted in an editor of its
// own, and several of those can be open at once.

#include "forms/planrepeatedit.h"
#include "forms/services.h"
#include "storage/plans.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace vostrel {

class RepeatPicker;
class PlanEditorKeys;

// A drop-down list whose text can also be typed. Its selected item is the one last
// picked from the list or set by the program; a typed text selects the item it names
// exactly, or none.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget *parent);

    // Empties the list, shows `text` with no item selected, then adds the items.
    void reload(const QString &text, const QStringList &items);
    // Selects item `index`; an index outside the list selects none and keeps the text.
    void selectItem(int index);
    // The selected item, -1 for none.
    int selectedIndex() const;

private:
    int m_selected = -1;
    bool m_typed = false;
};

// What the editor asks of the window that shows the plans.
struct PlanEditorLinks {
    // First weekday (1 Sunday .. 7 Saturday) of the month of a date; the plain
    // calendar's when unset.
    std::function<int(DayNumber)> firstWeekdayOfMonth;
    // A plan reached the table: show it. EntryMark tells a new plan (0) from a
    // changed one (-2).
    std::function<void(const PlanRecord &)> planStored;
    // A plan left the table: take its entry out of its cell.
    std::function<void(const PlanRecord &)> planDeleted;
    // A repeating plan or one of its occurrences changed: show the month of the
    // date again, so that every occurrence is redrawn.
    std::function<void(DayNumber)> repeatsChanged;
};

class TFPlan : public QDialog {
    Q_OBJECT
public:
    // The result of a run ended by the delete button.
    static constexpr int ResultNo = 7;

    explicit TFPlan(QWidget *owner = nullptr, Services services = {});
    const Services &services() const { return m_services; }

    int TextBase = 10000;
    // The working record; ID -1 for a plan not stored yet.
    PlanRecord Record;
    // The main window's font; the editor keeps the application font without one.
    std::optional<QFont> FormFont;
    PlanEditorLinks Links;

    QLabel *Label2;
    QDateEdit *BeginDate;
    QTimeEdit *dtpTime;
    QLabel *Label1;
    QPlainTextEdit *Content;
    QLabel *Label4;
    PickList *priority;
    QLabel *Label3;
    PickList *Status;
    QPushButton *btDel;
    QPushButton *BitBtn1;
    RepeatPicker *Repeat;
    // Ctrl+Enter, Ctrl+Tab and Escape.
    PlanEditorKeys *Keys;

    // Takes a copy of a stored plan and puts its text, date, time and status on the
    // controls.
    void LoadRecord(const PlanRecord &record);

    void FormShow();
    // OK: stores the plan and shows it; on failure the editor stays open as it is.
    void BitBtn1Click();
    // Delete, without a question; on failure the editor stays open as it is.
    void btDelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void storeRecord();
    // Stores the picked rule beside a stored plan; tells the user when the server
    // cannot hold it.
    void storeRule(const PlanRecord &plan, const RepeatRule &rule);
    void followPickers();

    Services m_services;
    PlanRepeatEdit m_repeatEdit;
};

} // namespace vostrel
