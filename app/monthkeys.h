#pragma once
// The keyboard of the main window: which day (and which node of it) the keys act on,
// and what each key does with it. It owns that state; the window only hands it the
// key presses of itself and its cells, and draws the focus frame where it says.
//
// Arrows move the day (a day of another month shows that month), Tab and Shift+Tab
// step through the day and its plans, PageUp/PageDown go a month back or forward,
// Home to today's month, Enter opens the plan or adds one on the day, Insert and
// Ctrl+N add, Delete deletes the plan after a question, the Menu key and Shift+F10
// open the menu at the cell, Escape leaves full screen.
//
// Showing another month hides the window while the month is built, and reading its
// plans lets other events run meanwhile. Keys that arrive then wait, and act in the
// order typed once the window is back, so that quick PageDowns each move a month.

#include "calendar/daynumber.h"

#include <QObject>
#include <QString>

#include <deque>

class QKeyEvent;
class QTreeWidgetItem;

namespace vostrel {

class CellTree;
class TFVostrel;

class MonthKeys : public QObject {
    Q_OBJECT
public:
    explicit MonthKeys(TFVostrel *window);

    // The cell the keys act on; 0 while none is chosen.
    int cell() const { return m_cell; }
    // The cell's node the keys act on (the day node or a plan entry), or none.
    QTreeWidgetItem *node() const;
    // Acts on one key; false when the key means nothing here.
    bool handleKey(const QKeyEvent &key);
    // Makes the cell of `day` (of the shown month) the keys' cell, its day node chosen.
    void selectDay(DayNumber day);
    // A month was shown: a window that has the focus gets its frame on a day of it.
    void monthShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The cell to start from: the chosen one, else the selected date's or today's when
    // the shown month holds it, else the month's first day.
    int startCell() const;
    DayNumber dayOfCell(int cell) const;
    // The cell of a day of the shown month; 0 for another month.
    int cellOfDay(DayNumber day) const;
    DayNumber shownMonthFirst() const;
    void moveDays(int days);
    void moveMonths(int months);
    void goToday();
    void stepNode(int step);
    // Chooses node `index` (0 the day node) of `cell` as a click would.
    void selectNode(int cell, int index);
    void enter();
    void addPlan();
    void deletePlan();
    void openMenu();
    void setFrame(int cell);
    // Runs a rebuild of the window; a window that had the focus gets it back.
    template<typename Rebuild>
    void rebuildKeepingFocus(Rebuild rebuild);
    // Acts on the keys that waited for a rebuild, while the window stays shown.
    void replayKeys();

    struct WaitingKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    TFVostrel *m_window;
    int m_cell = 0;
    std::deque<WaitingKey> m_waiting;
    bool m_replaying = false;
};

} // namespace vostrel
