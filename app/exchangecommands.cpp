// Moving plans in and out: the two menu items above N1 hand the work to the
// iCalendar flows.
#include "app/tfvostrel.h"

#include "exchange/planexchange.h"
#include "forms/errorboundary.h"
#include "forms/icsflow.h"
#include "settings/dateformats.h"

namespace vostrel {

void TFVostrel::N18Click()
{
    RunGuarded(m_services, [this] {
        std::optional<QFont> font;
        if (Appearance.FormFont)
            font = *Appearance.FormFont;
        if (!RunIcsImport(this, TextBase, font, m_services))
            return;
        // The shown month again, with whatever the file added to it.
        DayNumber first = 0;
        if (TryStrToDate(lDate->text() + DateSep + QLatin1Char('1'), first))
            RebuildMonth(first);
    });
}

void TFVostrel::N19Click() { RunIcsExport(this, TextBase, AllPlansFilter(), m_services); }

} // namespace vostrel
