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
// Reading a month's plans lets other events run while the month is built. Keys that
// arrive then, or while an earlier key still acts, wait and act in the order typed
// once it is done, so that quick PageDowns each move a month from the one before.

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
    // The window's rebuild of its month is done: keys that waited for it act now.
    void rebuildEnded();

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
    // The frame on `cell` and on no other; 0 for none.
    void setFrame(int cell);
    // A key is acting, or the window is building a month: a new key waits.
    bool busy() const;
    // Acts on one key behind the error boundary; false when it means nothing here.
    bool act(const QKeyEvent &key);
    // Acts on the keys that waited, in the order typed, until one has to wait again.
    void replayKeys();
    void replayLater();

    struct WaitingKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    TFVostrel *m_window;
    int m_cell = 0;
    std::deque<WaitingKey> m_waiting;
    bool m_acting = false;
};

} // namespace vostrel
