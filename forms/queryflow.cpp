#include "forms/queryflow.h"

#include "forms/tfplanprint.h"
#include "forms/tfquery.h"

#include <memory>

namespace vostrel {

TFPlanPrint *RunPlanQuery(QWidget *owner, int textBase, const std::optional<QFont> &formFont)
{
    // Released here whatever happens below.
    std::unique_ptr<TFQuery> query(new TFQuery(owner));
    query->TextBase = textBase;
    query->FormFont = formFont;
    if (query->exec() != QDialog::Accepted)
        return nullptr;
    const QueryFilter filter = query->Filter();

    auto *list = new TFPlanPrint();
    list->TextBase = textBase;
    list->FormFont = formFont;
    list->Filter = filter;
    list->show();
    return list;
}

} // namespace vostrel
