#include "forms/queryflow.h"

#include "forms/tfplanprint.h"
#include "forms/tfquery.h"

#include <algorithm>
#include <memory>

namespace vostrel {

TFPlanPrint *RunPlanQuery(QWidget *owner, int textBase, const std::optional<QFont> &formFont,
                          const Services &services)
{
    // Released here whatever happens below.
    std::unique_ptr<TFQuery> query(new TFQuery(owner));
    query->TextBase = textBase;
    query->FormFont = formFont;
    if (query->exec() != QDialog::Accepted)
        return nullptr;
    const QueryFilter filter = query->Filter();

    auto *list = new TFPlanPrint(nullptr, services);
    list->TextBase = textBase;
    list->FormFont = formFont;
    list->Filter = filter;
    list->show();
    return list;
}

TFPlanPrint *OpenPlanList(const std::vector<PlanRecord> &plans, const QString &caption, int textBase,
                          const std::optional<QFont> &formFont, const Services &services)
{
    if (plans.empty())
        return nullptr;
    const auto [first, last] = std::minmax_element(
        plans.begin(), plans.end(), [](const PlanRecord &a, const PlanRecord &b) { return a.BeginDate < b.BeginDate; });
    // The range's bounds are exclusive: a second on either side takes in the first
    // and the last plan.
    const DayNumber second = 1.0 / 86400;
    QueryFilter filter;
    filter.AfterTime = first->BeginDate - second;
    filter.BeforeTime = last->BeginDate + second;
    filter.StatusIndex = -1;

    auto *list = new TFPlanPrint(nullptr, services);
    list->TextBase = textBase;
    list->FormFont = formFont;
    list->Filter = filter;
    list->Caption = caption;
    for (const PlanRecord &p : plans)
        list->OnlyPlans.emplace_back(p.ID, p.BeginDate);
    list->show();
    // Asked for from a notice, while another program has the focus.
    list->raise();
    list->activateWindow();
    return list;
}

} // namespace vostrel
