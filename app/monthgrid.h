#pragma once
// The month grid of the main window: seven weekday headers and 37 day cells, their
// layout, the day node and the plan entries of every cell, the cell that full-screen
// mode shows alone, the entry under the mouse and what the last click selected.
//
// It needs no window: it makes its controls on the two panels it is given, and what it
// must know of the window (the language, the width, whether lunar dates are hidden)
// comes in as arguments. The window owns one and its grid handlers hand the work here.

#include "app/gridgeometry.h"
#include "calendar/daynumber.h"
#include "storage/plans.h"

#include <QString>

#include <array>
#include <optional>

class QTreeWidgetItem;

namespace vostrel {

class CellTree;
class ImagePanel;
struct MonthRepeats;
struct PlanFetchResult;

// What a day's caption depends on besides the date.
struct DayCaptionStyle {
    int textBase = 10000;
    DayNumber today = 0;
    bool lunarHidden = false;
    int windowWidth = 0;
    // The line a Chinese hint adds on a holiday's own day when the year's official
    // days are not known (see OfficialDaysUnknownHint); empty otherwise.
    QString unknownDaysHint;
};

class MonthGrid {
public:
    // Makes the weekday headers on `top` and the cells, each list on its own panel,
    // on `main`, in that order.
    MonthGrid(ImagePanel &main, ImagePanel &top);

    // Cell n (1..37) or none outside; header of column 1..7.
    CellTree *cell(int n) const;
    ImagePanel *cellPanel(int n) const;
    ImagePanel *header(int column) const;
    const std::array<CellTree *, kCellCount> &cells() const { return m_cells; }

    // Places headers and cells for a window of this size and empties every cell; the
    // lists lose their scroll bars unless `scrollBars`. Answers where the bottom panel
    // goes.
    CellRect layout(int windowWidth, int windowHeight, bool scrollBars);
    // The weekday names over the columns, short ones in a narrow window.
    void setHeaderCaptions(int textBase, int windowWidth);

    // The day node of one day into an empty cell; true when it is today's (the
    // full-screen cell then follows it while it sits in its own panel).
    bool fillDay(int cell, int year, int month, int day, const DayCaptionStyle &style);
    // "3月5日", "Mar 5" or "5" in a narrow window.
    static QString dayCaption(int month, int day, int textBase, int windowWidth);
    // A cell outside the month keeps no hover text of a day it no longer shows.
    void clearEmptyCellHints();

    // Plan entries under their day nodes.
    void placeEntry(const PlanRecord &record, int textBase);
    QTreeWidgetItem *replaceEntry(CellTree *tree, const PlanRecord &record, int textBase);
    void removeEntry(CellTree *tree, const PlanRecord &record);
    // A month's answer: the plans not yet placed, the repeats, each day's order.
    void placeMonth(const PlanFetchResult &result, int textBase);
    // The repeats of the month after its own plans (app/monthrepeats.h).
    void placeRepeats(const MonthRepeats &repeats, int textBase);

    // The cell full-screen mode shows alone (`FullScreenTree`) and the panel that
    // holds it otherwise (`FullScreenPanel`).
    CellTree *fullScreenTree() const { return m_fullScreenTree; }
    ImagePanel *fullScreenPanel() const { return m_fullScreenPanel; }
    void setFullScreenCell(CellTree *tree, ImagePanel *panel);
    // A click on a cell while full screen is off: the cell follows it, unless the
    // full-screen cell is now shown on the main panel.
    void followClick(CellTree *tree);
    // Moves the full-screen cell onto the main panel (scrolling every entry) or back
    // into its own panel; nothing without one.
    void showFullScreen(bool on, int bottomMargin);
    // Fills the main panel with the full-screen cell but for `bottomMargin` at the
    // bottom, while it is shown there.
    void placeFullScreen(int bottomMargin);

    // The entry the mouse last hovered (`HoverNode`): true when `node` is another one,
    // which then becomes it.
    QTreeWidgetItem *hoverNode() const { return m_hoverNode; }
    bool hover(QTreeWidgetItem *node);
    // The nodes it could point at are going.
    void forgetHover() { m_hoverNode = nullptr; }

    // The date preset for a new plan (`SelectedDate`) and the record of the node last
    // clicked (`SelectedRecord`).
    double selectedDate() const { return m_selectedDate; }
    void setSelectedDate(double date) { m_selectedDate = date; }
    const std::optional<PlanRecord> &selectedRecord() const { return m_selectedRecord; }
    // A click on a node: its record and its begin date are selected.
    void select(const PlanRecord &record);

private:
    bool sitsInOwnPanel(const CellTree *tree) const;

    ImagePanel &m_main;
    std::array<CellTree *, kCellCount> m_cells{};
    std::array<ImagePanel *, kCellCount> m_cellPanels{};
    std::array<ImagePanel *, 7> m_headers{};

    CellTree *m_fullScreenTree = nullptr;
    ImagePanel *m_fullScreenPanel = nullptr;
    QTreeWidgetItem *m_hoverNode = nullptr;
    double m_selectedDate = 0;
    std::optional<PlanRecord> m_selectedRecord;
};

} // namespace vostrel
