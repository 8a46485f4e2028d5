// The month grid: its cells and their layout, day nodes, plan entries, the full-screen
// cell, the hovered entry and the selection.
#include "app/monthgrid.h"

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/dayorder.h"
#include "app/imagepanel.h"
#include "app/monthrepeats.h"
#include "app/monthview.h"
#include "calendar/chinesecalendar.h"
#include "forms/errorboundary.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "storage/planfetch.h"

#include <QSet>

#include <utility>
#include <vector>

namespace vostrel {

namespace {

// Below these widths the window has no room for long texts.
constexpr int kShortHeadersWidth = 400; // short weekday names, no lunar text
constexpr int kBareDayWidth = 500;      // captions without lunar text: the day number only

QString fromUtf8(const std::string &text) { return QString::fromStdString(text); }

int imageForStatus(int status)
{
    if (status <= int(PlanStatus::ToDo))
        return kImageToDo;
    return status == int(PlanStatus::InProgress) ? kImageInProgress : kImageDone;
}

// A new entry, and whether it goes on top of its day (plans not done) or at the
// bottom, among the done ones.
EntryItem *newEntry(const PlanRecord &record, int textBase, bool &onTop)
{
    onTop = record.Status < int(PlanStatus::Done);
    const int image = !onTop ? kImageDone : record.Status == int(PlanStatus::ToDo) ? kImageToDo : kImageInProgress;
    return new EntryItem(record, textBase, image);
}

// The first node after the day nodes, depth first, that carries the plan `id`.
QTreeWidgetItem *findEntry(QTreeWidgetItem *node, int id)
{
    if (!IsDayNode(node) && NodeRecord(node).ID == id)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QTreeWidgetItem *found = findEntry(node->child(i), id))
            return found;
    }
    return nullptr;
}

// Every plan entry under `node` (and itself), as findEntry would meet them.
template <typename Visit>
void collectEntries(QTreeWidgetItem *node, const Visit &visit)
{
    if (!IsDayNode(node))
        visit(NodeRecord(node).ID);
    for (int i = 0; i < node->childCount(); ++i)
        collectEntries(node->child(i), visit);
}

QTreeWidgetItem *findEntry(CellTree *tree, int id)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem *found = findEntry(tree->topLevelItem(i), id))
            return found;
    }
    return nullptr;
}

} // namespace

MonthGrid::MonthGrid(ImagePanel &main, ImagePanel &top) : m_main(main)
{
    for (int n = 1; n <= 7; ++n) {
        auto *h = new ImagePanel(QStringLiteral("suiImagePanel%1").arg(n), &top);
        SetControlTag(h, n == 1 || n == 7 ? kWeekendTag : kWeekdayTag);
        m_headers[static_cast<size_t>(n - 1)] = h;
    }
    for (int n = 1; n <= kCellCount; ++n) {
        auto *panel = new ImagePanel(QString::fromLatin1(CellPanelName(n)), &main);
        auto *tree = new CellTree(n, panel);
        SetControlTag(tree, CellTag(n));
        m_cellPanels[static_cast<size_t>(n - 1)] = panel;
        m_cells[static_cast<size_t>(n - 1)] = tree;
    }
}

CellTree *MonthGrid::cell(int n) const
{
    // The lists are made once with the grid and never renamed or removed, so the list
    // named "TreeView" + n is the n-th of the array; a search of the window's children
    // by name cost more than the rest of placing a plan.
    if (n < 1 || n > kCellCount)
        return nullptr;
    return m_cells[static_cast<size_t>(n - 1)];
}

ImagePanel *MonthGrid::cellPanel(int n) const
{
    return n < 1 || n > kCellCount ? nullptr : m_cellPanels[static_cast<size_t>(n - 1)];
}

ImagePanel *MonthGrid::header(int column) const
{
    return column < 1 || column > 7 ? nullptr : m_headers[static_cast<size_t>(column - 1)];
}

CellRect MonthGrid::layout(int windowWidth, int windowHeight, bool scrollBars)
{
    const int headerHeight = m_headers[0]->parentWidget()->height();
    const GridMetrics m = ComputeGridMetrics(windowWidth, windowHeight, headerHeight);
    for (int n = 1; n <= 7; ++n) {
        const CellRect r = HeaderGeometry(n, m, headerHeight);
        header(n)->setGeometry(r.left, r.top, r.width, r.height);
    }
    for (int n = 1; n <= kCellCount; ++n) {
        CellTree *tree = cell(n);
        tree->clear();
        auto *panel = qobject_cast<ImagePanel *>(tree->parentWidget());
        // A list shown full screen sits on the main panel; its own panel keeps the cell.
        if (!panel || panel == &m_main)
            panel = cellPanel(n);
        const CellRect r = CellGeometry(n, m, headerHeight);
        panel->setGeometry(r.left, r.top, r.width, r.height);
        if (tree->parentWidget() == panel)
            tree->setGeometry(panel->rect());
        if (!scrollBars)
            tree->setScrollBarsShown(false);
    }
    return HintPanelGeometry(m, headerHeight);
}

void MonthGrid::setHeaderCaptions(int textBase, int windowWidth)
{
    const TextId firstHeader
        = windowWidth <= kShortHeadersWidth ? TextId::SundayShortHeader : TextId::SundayHeader;
    for (int n = 1; n <= 7; ++n)
        header(n)->setCaption(UiText(textBase, TextIdAfter(firstHeader, n - 1)));
}

bool MonthGrid::fillDay(int cellNumber, int year, int month, int day, const DayCaptionStyle &style)
{
    CellTree *tree = cell(cellNumber);
    if (!tree || tree->topLevelItemCount() > 0)
        return false;
    const int textBase = style.textBase;
    try {
        const DayNumber date = EncodeDate(year, month, day);
        const QString mark = TodayMark(textBase, date == style.today);

        PlanRecord record;
        record.BeginDate = date;
        record.TheYear = year;
        record.TheMonth = month;
        record.TheDay = day;
        record.TheCell = cellNumber;
        record.EntryMark = int(EntryMarkCode::DayNode);

        QString caption;
        if (textBase == kTextBaseSimplifiedChinese || textBase == kTextBaseTraditionalChinese) {
            const QString hint = fromUtf8(CellHint(date));
            // The official day off or make-up working day goes right after the
            // date, where a narrow cell still shows it.
            const QString official = fromUtf8(OfficialDayCaptionMark(date));
            if (!style.lunarHidden && style.windowWidth > kShortHeadersWidth)
                caption = QString::number(day) + UiText(textBase, TextId::DaySuffix) + official + mark + hint;
            else
                caption = dayCaption(month, day, textBase, style.windowWidth) + official + mark;
            caption = CalendarText(caption, textBase);
            QString toolTip = CalendarText(hint + fromUtf8(OfficialDayHintLine(date)), textBase);
            // Where the year's marks would be, say that they are not known yet.
            if (!style.unknownDaysHint.isEmpty() && !StatutoryHoliday(date).empty())
                toolTip += QLatin1Char('\n') + style.unknownDaysHint;
            tree->setToolTip(toolTip);
        } else if (textBase == kTextBaseJapanese) {
            // A public holiday: 祝 (or 休 for a substitute or citizens' holiday)
            // after the date, as the Chinese marks; its name, too long for a cell,
            // is the hint.
            const std::string holiday = JapaneseHoliday(date);
            const std::string holidayMark = JapaneseHolidayMark(holiday);
            caption = dayCaption(month, day, textBase, style.windowWidth)
                + (holidayMark.empty() ? QString() : QLatin1Char(' ') + fromUtf8(holidayMark)) + mark;
            tree->setToolTip(fromUtf8(holiday));
        } else {
            caption = dayCaption(month, day, textBase, style.windowWidth) + mark;
        }
        record.Title = caption;

        auto *node = new QTreeWidgetItem(QStringList{record.Title.text()});
        SetNodeRecord(node, record);
        SetNodeStateIndex(node, kDayNodeState);
        tree->insertTopLevelItem(0, node);

        if (mark.isEmpty())
            return false;
        // Today's cell is the one full screen shows, unless another is shown now.
        if (sitsInOwnPanel(tree))
            setFullScreenCell(tree, qobject_cast<ImagePanel *>(tree->parentWidget()));
        return true;
    } catch (const std::exception &e) {
        // A day that cannot be captioned stays without its node; the month goes on.
        qCDebug(lcErrors) << "day" << day << "of" << month << "without its node:" << ErrorText(e);
    }
    return false;
}

QString MonthGrid::dayCaption(int month, int day, int textBase, int windowWidth)
{
    if (windowWidth <= kBareDayWidth)
        return QString::number(day);
    if (textBase == kTextBaseEnglish)
        return fromUtf8(MonthAbbreviation(month)) + QLatin1Char(' ') + QString::number(day);
    return QString::number(month) + UiText(textBase, TextId::MonthSuffix) + QString::number(day)
        + UiText(textBase, TextId::DaySuffix);
}

void MonthGrid::clearEmptyCellHints()
{
    for (CellTree *tree : m_cells) {
        if (tree->topLevelItemCount() == 0)
            tree->setToolTip(QString());
    }
}

void MonthGrid::placeEntry(const PlanRecord &record, int textBase)
{
    CellTree *tree = cell(record.TheCell);
    if (!tree)
        return;
    try {
        if (record.EntryMark == int(EntryMarkCode::ReplaceEntry)) {
            // A plan that became done moves among the done entries at the bottom.
            if (record.Status >= int(PlanStatus::Done))
                removeEntry(tree, record);
            else if (replaceEntry(tree, record, textBase))
                return;
        }
        QTreeWidgetItem *day = tree->topLevelItem(0);
        if (!IsDayNode(day))
            return; // a cell outside the shown month's days
        bool onTop = false;
        EntryItem *entry = newEntry(record, textBase, onTop);
        if (onTop)
            day->insertChild(0, entry);
        else
            day->addChild(entry);
        day->setExpanded(true);
    } catch (const std::exception &e) {
        // The plan is not shown; nothing is reported.
        qCDebug(lcErrors) << "plan" << record.ID << "not shown:" << ErrorText(e);
    }
}

QTreeWidgetItem *MonthGrid::replaceEntry(CellTree *tree, const PlanRecord &record, int textBase)
{
    QTreeWidgetItem *entry = findEntry(tree, record.ID);
    if (!entry)
        return nullptr;
    SetNodeRecord(entry, record);
    // An entry of ours makes its text from the record it now holds.
    if (!dynamic_cast<EntryItem *>(entry))
        entry->setText(0, EntryText(record, textBase));
    SetNodeImageIndex(entry, imageForStatus(record.Status));
    return entry;
}

void MonthGrid::removeEntry(CellTree *tree, const PlanRecord &record)
{
    QTreeWidgetItem *entry = findEntry(tree, record.ID);
    if (!entry)
        return;
    if (entry == m_hoverNode)
        m_hoverNode = nullptr;
    delete entry;
}

void MonthGrid::placeMonth(const PlanFetchResult &result, int textBase)
{
    // The entries already in the cells, by cell and plan, gathered once: looking each
    // row up in its cell's list would walk ~90 entries per row of a crowded month
    // (2,800 rows). A plan the editor placed while a late answer was on its way is
    // not placed twice.
    QSet<qint64> placed;
    const auto key = [](int cell, int id) { return (qint64(cell) << 32) | quint32(id); };
    for (int n = 1; n <= kCellCount; ++n) {
        CellTree *tree = cell(n);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            collectEntries(tree->topLevelItem(i), [&](int id) { placed.insert(key(n, id)); });
    }
    // New entries go into their days a day at a time: one insertion per day rather
    // than one per plan, in the order placing them one by one would give.
    struct DayBatch {
        QList<QTreeWidgetItem *> top, bottom;
    };
    std::vector<DayBatch> batches(kCellCount + 1);
    const auto flush = [&] {
        for (int n = 1; n <= kCellCount; ++n) {
            DayBatch &b = batches[n];
            if (b.top.isEmpty() && b.bottom.isEmpty())
                continue;
            QTreeWidgetItem *day = cell(n)->topLevelItem(0);
            QList<QTreeWidgetItem *> top = std::exchange(b.top, {});
            QList<QTreeWidgetItem *> bottom = std::exchange(b.bottom, {});
            // Opened while it holds one entry, as placing one by one opens it: a shown
            // tree lays out every child of a node it opens, at once.
            if (!top.isEmpty())
                day->insertChild(0, top.takeFirst());
            else
                day->addChild(bottom.takeFirst());
            day->setExpanded(true);
            day->insertChildren(1, top);
            day->addChildren(bottom);
        }
    };
    for (const PlanRecord &record : result.rows) {
        CellTree *tree = cell(record.TheCell);
        if (tree && placed.contains(key(record.TheCell, record.ID)))
            continue;
        placed.insert(key(record.TheCell, record.ID));
        if (record.EntryMark == int(EntryMarkCode::ReplaceEntry)) {
            // It looks for the entry it replaces among those already in the cell.
            flush();
            placeEntry(record, textBase);
            continue;
        }
        if (!tree || !IsDayNode(tree->topLevelItem(0)))
            continue; // a cell outside the shown month's days
        bool onTop = false;
        EntryItem *entry = newEntry(record, textBase, onTop);
        if (onTop)
            batches[record.TheCell].top.prepend(entry);
        else
            batches[record.TheCell].bottom.append(entry);
    }
    flush();
    // Repeating plans: their occurrences, marked, beside the plans.
    placeRepeats(result.repeats, textBase);
    // Inside each status group the entries follow their begin times.
    for (CellTree *tree : m_cells)
        if (tree->topLevelItemCount() > 0)
            SortDayEntries(tree->topLevelItem(0));
}

void MonthGrid::placeRepeats(const MonthRepeats &repeats, int textBase)
{
    PlaceMonthRepeats(*this, repeats, textBase);
}

bool MonthGrid::sitsInOwnPanel(const CellTree *tree) const
{
    auto *panel = qobject_cast<ImagePanel *>(tree->parentWidget());
    return panel && panel != &m_main;
}

void MonthGrid::setFullScreenCell(CellTree *tree, ImagePanel *panel)
{
    m_fullScreenTree = tree;
    m_fullScreenPanel = panel;
}

void MonthGrid::followClick(CellTree *tree)
{
    if (!m_fullScreenTree || sitsInOwnPanel(m_fullScreenTree))
        setFullScreenCell(tree, qobject_cast<ImagePanel *>(tree->parentWidget()));
}

void MonthGrid::showFullScreen(bool on, int bottomMargin)
{
    if (!m_fullScreenTree || !m_fullScreenPanel)
        return;
    if (on) {
        m_fullScreenTree->setParent(&m_main);
        m_fullScreenTree->setOverflowLineEnabled(false); // it shows every entry, scrolling
        placeFullScreen(bottomMargin);
    } else {
        m_fullScreenTree->setParent(m_fullScreenPanel);
        m_fullScreenTree->setOverflowLineEnabled(true);
        m_fullScreenTree->setGeometry(m_fullScreenPanel->rect());
    }
    m_fullScreenTree->show();
}

void MonthGrid::placeFullScreen(int bottomMargin)
{
    if (m_fullScreenTree && m_fullScreenTree->parentWidget() == &m_main)
        m_fullScreenTree->setGeometry(0, 0, m_main.width(), m_main.height() - bottomMargin);
}

bool MonthGrid::hover(QTreeWidgetItem *node)
{
    if (node == m_hoverNode)
        return false;
    m_hoverNode = node;
    return true;
}

void MonthGrid::select(const PlanRecord &record)
{
    m_selectedRecord = record;
    m_selectedDate = record.BeginDate;
}

} // namespace vostrel
