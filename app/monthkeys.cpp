#include "app/monthkeys.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/monthview.h"
#include "app/tfvostrel.h"
#include "app/monthgrid.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QKeyEvent>

#include <algorithm>

namespace vostrel {

MonthKeys::MonthKeys(TFVostrel *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    for (int n = 1; n <= 37; ++n)
        window->cellTree(n)->installEventFilter(this);
}

QTreeWidgetItem *MonthKeys::node() const
{
    if (m_cell == 0)
        return nullptr;
    CellTree *tree = m_window->cellTree(m_cell);
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

bool MonthKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // While a month is built, and until the keys typed then have acted, a key
        // waits its turn.
        if (!m_window->isVisible() || !m_waiting.empty()) {
            m_waiting.push_back({key->key(), key->modifiers(), key->text()});
            if (m_window->isVisible())
                QMetaObject::invokeMethod(this, &MonthKeys::replayKeys, Qt::QueuedConnection);
            return true;
        }
        return handleKey(*key);
    }
    case QEvent::Show:
        if (watched == m_window && !m_waiting.empty())
            QMetaObject::invokeMethod(this, &MonthKeys::replayKeys, Qt::QueuedConnection);
        break;
    case QEvent::ContextMenu:
        // The Menu key reaches a cell as a context menu request of the keyboard.
        if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            openMenu();
            return true;
        }
        break;
    case QEvent::FocusIn:
        // A click in a cell makes it the keys' cell.
        if (auto *tree = qobject_cast<CellTree *>(watched))
            setFrame(tree->cell());
        break;
    case QEvent::ActivationChange:
        // The frame shows while the window has the focus, where the keys act.
        if (watched != m_window)
            break;
        if (m_window->isActiveWindow())
            setFrame(startCell());
        else if (m_cell)
            m_window->cellTree(m_cell)->setFocusFrameShown(false);
        break;
    default:
        break;
    }
    return false;
}

bool MonthKeys::handleKey(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool fullScreen = m_window->N13->isChecked();
    if (mods == Qt::NoModifier) {
        switch (key.key()) {
        case Qt::Key_Left:
            if (!fullScreen)
                moveDays(-1);
            return true;
        case Qt::Key_Right:
            if (!fullScreen)
                moveDays(1);
            return true;
        case Qt::Key_Up:
            // The full-screen cell shows one day: up and down walk its plans.
            fullScreen ? stepNode(-1) : moveDays(-7);
            return true;
        case Qt::Key_Down:
            fullScreen ? stepNode(1) : moveDays(7);
            return true;
        case Qt::Key_Tab:
            stepNode(1);
            return true;
        case Qt::Key_PageUp:
            moveMonths(-1);
            return true;
        case Qt::Key_PageDown:
            moveMonths(1);
            return true;
        case Qt::Key_Home:
            goToday();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enter();
            return true;
        case Qt::Key_Insert:
            addPlan();
            return true;
        case Qt::Key_Delete:
            deletePlan();
            return true;
        case Qt::Key_Menu:
            openMenu();
            return true;
        case Qt::Key_Escape:
            if (fullScreen)
                m_window->N13Click();
            return true;
        default:
            return false;
        }
    }
    if (key.key() == Qt::Key_Backtab || (mods == Qt::ShiftModifier && key.key() == Qt::Key_Tab)) {
        stepNode(-1);
        return true;
    }
    if (mods == Qt::ShiftModifier && key.key() == Qt::Key_F10) {
        openMenu();
        return true;
    }
    if (mods == Qt::ControlModifier && key.key() == Qt::Key_N) {
        addPlan();
        return true;
    }
    return false;
}

DayNumber MonthKeys::shownMonthFirst() const
{
    DayNumber first = 0;
    if (!TryStrToDate(m_window->lDate->text() + m_window->DateSep + QLatin1Char('1'), first))
        return 0;
    return first;
}

DayNumber MonthKeys::dayOfCell(int cell) const
{
    const QTreeWidgetItem *day = cell ? m_window->cellTree(cell)->topLevelItem(0) : nullptr;
    return day ? DateOf(NodeRecord(day).BeginDate) : 0;
}

int MonthKeys::cellOfDay(DayNumber day) const
{
    const DayNumber first = shownMonthFirst();
    if (first == 0 || day == 0)
        return 0;
    const CivilDate d = DecodeDate(day);
    const CivilDate shown = DecodeDate(first);
    if (d.year != shown.year || d.month != shown.month)
        return 0;
    return m_window->FirstWeekdayOfMonth(day) + d.day - 1;
}

int MonthKeys::startCell() const
{
    if (m_cell && dayOfCell(m_cell) != 0)
        return m_cell;
    if (m_window->N13->isChecked() && m_window->grid().fullScreenTree())
        return m_window->grid().fullScreenTree()->cell();
    for (DayNumber day : {DateOf(m_window->grid().selectedDate()), m_window->today(), shownMonthFirst()}) {
        if (const int cell = cellOfDay(day))
            return cell;
    }
    return 0;
}

void MonthKeys::selectDay(DayNumber day)
{
    if (const int cell = cellOfDay(DateOf(day)))
        selectNode(cell, 0);
}

void MonthKeys::monthShown()
{
    // The frame may sit on a cell that holds no day now.
    if (m_cell && dayOfCell(m_cell) == 0) {
        m_window->cellTree(m_cell)->setFocusFrameShown(false);
        m_cell = 0;
    }
    if (m_window->isActiveWindow())
        setFrame(startCell());
}

void MonthKeys::moveDays(int days)
{
    const int from = startCell();
    if (from == 0)
        return;
    const DayNumber target = dayOfCell(from) + days;
    if (cellOfDay(target) == 0)
        rebuildKeepingFocus([&] { m_window->RebuildMonth(target); });
    selectDay(target);
}

void MonthKeys::moveMonths(int months)
{
    const int from = startCell();
    const int dayOfMonth = from ? DecodeDate(dayOfCell(from)).day : 1;
    rebuildKeepingFocus([&] { m_window->ShiftMonth(months); });
    const CivilDate first = DecodeDate(shownMonthFirst());
    // The same day of the month, or the month's last when it is shorter.
    const int last = QDate(first.year, first.month, 1).daysInMonth();
    m_cell = 0;
    selectDay(EncodeDate(first.year, first.month, std::min(dayOfMonth, last)));
}

void MonthKeys::goToday()
{
    rebuildKeepingFocus([&] { m_window->Label5Click(); });
    m_cell = 0;
    selectDay(m_window->today());
}

template<typename Rebuild>
void MonthKeys::rebuildKeepingFocus(Rebuild rebuild)
{
    // Keys that waited for an earlier rebuild were typed into a window with the focus.
    const bool active = m_window->isActiveWindow() || m_replaying;
    rebuild();
    // Rebuilding hides the window for a moment, which takes the focus away.
    if (active)
        m_window->activateWindow();
}

void MonthKeys::replayKeys()
{
    if (m_replaying)
        return;
    m_replaying = true;
    // A key that rebuilds the month returns with the window shown again; keys typed
    // during that rebuild have joined the end of the queue.
    while (!m_waiting.empty() && m_window->isVisible()) {
        const WaitingKey waiting = m_waiting.front();
        m_waiting.pop_front();
        const QKeyEvent key(QEvent::KeyPress, waiting.key, waiting.modifiers, waiting.text);
        handleKey(key);
    }
    m_replaying = false;
}

void MonthKeys::stepNode(int step)
{
    const int cell = startCell();
    if (cell == 0)
        return;
    QTreeWidgetItem *day = m_window->cellTree(cell)->topLevelItem(0);
    if (!day)
        return;
    const int count = day->childCount() + 1;
    int index = 0;
    if (cell == m_cell) {
        if (QTreeWidgetItem *current = node())
            index = IsDayNode(current) ? 0 : day->indexOfChild(current) + 1;
        index = ((index + step) % count + count) % count;
    }
    selectNode(cell, index);
}

void MonthKeys::selectNode(int cell, int index)
{
    CellTree *tree = m_window->cellTree(cell);
    QTreeWidgetItem *day = tree->topLevelItem(0);
    if (!day)
        return;
    QTreeWidgetItem *target = index <= 0 ? day : day->child(std::min(index, day->childCount()) - 1);
    if (m_cell && m_cell != cell)
        m_window->cellTree(m_cell)->clearSelection();
    setFrame(cell);
    tree->setCurrentItem(target);
    tree->scrollToItem(target);
    if (m_window->isActiveWindow())
        tree->setFocus(Qt::OtherFocusReason);
    // As a click on the node: the selected date and plan, the label, the open command.
    m_window->TreeView1Click(tree);
}

void MonthKeys::enter()
{
    QTreeWidgetItem *current = node();
    if (!current) {
        addPlan();
        return;
    }
    if (IsDayNode(current))
        addPlan();
    else
        m_window->OpenPlanEditor(NodeRecord(current));
}

void MonthKeys::addPlan()
{
    const int cell = startCell();
    if (cell && !node())
        selectNode(cell, 0);
    if (cell)
        m_window->grid().setSelectedDate(dayOfCell(cell));
    m_window->N2Click();
}

void MonthKeys::deletePlan()
{
    QTreeWidgetItem *current = node();
    if (!current || IsDayNode(current))
        return;
    const PlanRecord record = NodeRecord(current);
    const int base = m_window->TextBase;
    if (!m_window->services().question(m_window, UiText(base, TextId::DeletePlanQuestion).arg(record.Title.text())))
        return;
    bool deleted = false;
    try {
        deleted = DeletePlan(record);
    } catch (const AppError &) {
        deleted = false;
    }
    if (!deleted) {
        m_window->services().messageBox(UiText(base, TextId::StoreError));
        return;
    }
    const int cell = m_cell;
    QTreeWidgetItem *day = m_window->cellTree(cell)->topLevelItem(0);
    const int index = day ? day->indexOfChild(current) : 0;
    m_window->RemoveEntry(m_window->cellTree(cell), record);
    // The next plan of the day takes its place; the day itself after the last.
    day = m_window->cellTree(cell)->topLevelItem(0);
    selectNode(cell, day && index < day->childCount() ? index + 1 : (day ? day->childCount() : 0));
}

void MonthKeys::openMenu()
{
    const int cell = startCell();
    QPoint at = m_window->mapToGlobal(m_window->rect().center());
    if (cell) {
        CellTree *tree = m_window->cellTree(cell);
        QTreeWidgetItem *current = cell == m_cell ? node() : nullptr;
        if (!current)
            current = tree->topLevelItem(0);
        const QRect r = current ? tree->visualItemRect(current) : tree->viewport()->rect();
        at = tree->viewport()->mapToGlobal(QPoint(r.left() + 8, r.bottom()));
    }
    m_window->PmPop->popup(at);
}

void MonthKeys::setFrame(int cell)
{
    if (m_cell && m_cell != cell)
        m_window->cellTree(m_cell)->setFocusFrameShown(false);
    m_cell = cell;
    if (cell)
        m_window->cellTree(cell)->setFocusFrameShown(true);
}

} // namespace vostrel
