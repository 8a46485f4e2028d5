#pragma once
// The one place that tells the program's windows about changes to stored plans.
// The plan statements (InsertPlan, UpdatePlan, DeletePlan) announce each change
// after it is stored, so every open list can follow the table without asking it
// again. Changes made by other programs on a shared database are not seen here.

#include "storage/plans.h"

#include <QObject>

namespace vostrel {

class PlanChanges : public QObject {
    Q_OBJECT
public:
    static PlanChanges &instance();

signals:
    // A plan was inserted (with its new ID) or changed; the record as stored.
    void planStored(const vostrel::PlanRecord &record);
    // The plan with this record's ID was deleted.
    void planDeleted(const vostrel::PlanRecord &record);

private:
    PlanChanges() = default;
};

} // namespace vostrel
