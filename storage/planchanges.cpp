#include "storage/planchanges.h"

namespace vostrel {

PlanChanges &PlanChanges::instance()
{
    static PlanChanges changes;
    return changes;
}

} // namespace vostrel
