#pragma once
// The one place that tells the program's windows about changes to stored plans.
// The plan statements (InsertPlan, UpdatePlan, DeletePlan) and the statements of
// repeating plans announce each change after it is stored, so every open list can
// follow the tables without asking them again. Changes made by other programs on a
// shared database are not seen here.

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
    // The rule of the plan with this ID, or the change of one of its occurrences, was
    // stored or removed.
    void repeatsStored(int planId);

private:
    PlanChanges() = default;
};

} // namespace vostrel
