// The query command: conditions in a dialog, then a task list of its own.
#include "app/tfvostrel.h"

#include "forms/queryflow.h"

namespace vostrel {

void TFVostrel::N17Click()
{
    std::optional<QFont> font;
    if (Appearance.FormFont)
        font = *Appearance.FormFont;
    RunPlanQuery(this, TextBase, font);
}

} // namespace vostrel
