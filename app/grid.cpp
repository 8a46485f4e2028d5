// The month grid of the main window: geometry, cell lookup, first weekday.
#include "app/tfvostrel.h"

#include "app/celltree.h"
#include "app/gridgeometry.h"
#include "app/imagepanel.h"
#include "app/monthgrid.h"
#include "settings/dateformats.h"

namespace vostrel {

void TFVostrel::LayoutGrid()
{
    const CellRect hint = m_grid->layout(width(), height(), N7->isChecked());
    suiImagePanelHint->setGeometry(hint.left, hint.top, hint.width, hint.height);
    placeHintLabels();
}

ImagePanel *TFVostrel::cellPanel(int cell) const { return m_grid->cellPanel(cell); }

ImagePanel *TFVostrel::header(int column) const { return m_grid->header(column); }

int TFVostrel::FirstWeekdayOfMonth(double x) const
{
    const CivilDate d = DecodeDate(x);
    const QString text = QString::number(d.year) + DateSeparator() + QString::number(d.month)
        + DateSeparator() + QStringLiteral("1");
    return DayOfWeek(StrToDate(text));
}

CellTree *TFVostrel::FindCellTree(int theCell) const
{
    return m_grid->cell(theCell);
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
