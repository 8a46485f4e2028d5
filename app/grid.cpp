// The month grid of the main window: geometry, cell lookup, first weekday.
#include "app/tfvostrel.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "settings/dateformats.h"

namespace vostrel {

void TFVostrel::LayoutGrid()
{
    const int headerHeight = pTop->height();
    const GridMetrics m = ComputeGridMetrics(width(), height(), headerHeight);
    for (int n = 1; n <= 7; ++n) {
        ImagePanel *h = header(n);
        if (!h)
            continue;
        const CellRect r = HeaderGeometry(n, m, headerHeight);
        h->setGeometry(r.left, r.top, r.width, r.height);
    }
    for (int n = 1; n <= kCellCount; ++n) {
        CellTree *tree = cellTree(n);
        if (!tree)
            continue;
        tree->clear();
        auto *panel = qobject_cast<ImagePanel *>(tree->parentWidget());
        // A list shown full screen sits on the main panel; its own panel keeps the cell.
        if (!panel || panel == suiImagePanelMain)
            panel = cellPanel(n);
        const CellRect r = CellGeometry(n, m, headerHeight);
        panel->setGeometry(r.left, r.top, r.width, r.height);
        if (tree->parentWidget() == panel)
            tree->setGeometry(panel->rect());
        if (!N7->isChecked())
            tree->setScrollBarsShown(false);
    }
    const CellRect hint = HintPanelGeometry(m, headerHeight);
    suiImagePanelHint->setGeometry(hint.left, hint.top, hint.width, hint.height);
    placeHintLabels();
}

int TFVostrel::FirstWeekdayOfMonth(double x) const
{
    const CivilDate d = DecodeDate(x);
    const QString text = QString::number(d.year) + DateSeparator() + QString::number(d.month)
        + DateSeparator() + QStringLiteral("1");
    return DayOfWeek(StrToDate(text));
}

CellTree *TFVostrel::FindCellTree(int theCell) const
{
    // The lists are made once with the window and never renamed or removed, so the
    // list named "TreeView" + n is the n-th of the array; a search of the window's
    // children by name cost more than the rest of placing a plan.
    if (theCell < 1 || theCell > kCellCount)
        return nullptr;
    return cellTree(theCell);
}

} // namespace vostrel

namespace vostrel {

void SetWindowStyleBits(QWidget *control, unsigned bits, bool on)
{
    // Only the list's no-scroll style has a meaning here: it maps onto the scroll-bar
    // policies. A control without its native window yet is left alone.
    constexpr unsigned kNoScroll = 0x2000;
    auto *tree = qobject_cast<CellTree *>(control);
    if (!tree || !tree->testAttribute(Qt::WA_WState_Created) || !(bits & kNoScroll))
        return;
    tree->setScrollBarsShown(!on);
}

} // namespace vostrel
