#pragma once
// Plans: one row of the table TPlan in memory, its codes, and the three statements
// that change the table. Each statement runs on a connection of its own.

#include "calendar/daynumber.h"
#include "storage/boundedtext.h"

namespace vostrel {

inline constexpr int kPlanTitleMaxBytes = 255;
using PlanTitle = BoundedText<kPlanTitleMaxBytes>;

enum class PlanStatus : int { ToDo = 0, InProgress = 1, Done = 2 };

enum class PlanPriority : int { None = -1, NotUrgent = 0, Normal = 1, FairlyUrgent = 2, Urgent = 3 };

// How the month view places a record (not stored).
enum class EntryMarkCode : int { DayNode = -1, NewEntry = 0, ReplaceEntry = -2 };

struct PlanRecord {
    int ID = -1; // -1: not stored yet
    DayNumber BeginDate = 0;
    PlanTitle Title;
    int TheYear = 0;
    int TheMonth = 0;
    int TheDay = 0;
    int TheCell = 0; // 1..37
    int Status = int(PlanStatus::ToDo);
    int EntryMark = int(EntryMarkCode::NewEntry);
    int priority = int(PlanPriority::None);
};

// How often InsertPlan tries when another writer gets in the way.
inline constexpr int kInsertTries = 5;
// Whether an engine's error text says a write was refused only because another
// writer came first (nothing was stored; trying again can succeed).
bool IsWriteConflict(const QString &text);
// The randomized pause before try number attempt + 1.
void PauseBeforeRetry(int attempt);

// Stores a new plan under the highest ID plus one. On success plan.ID holds that
// number; when the database cannot be reached it stays -1 and nothing is stored.
// Errors of the database reach the caller as AppError (ID still -1).
void InsertPlan(PlanRecord &plan);
// Writes Title, Status and priority of the row with plan.ID. False when the
// database could not be reached (nothing was changed); errors of the database
// reach the caller as AppError.
bool UpdatePlan(const PlanRecord &plan);
// Deletes the row with plan.ID. False when the database could not be reached.
bool DeletePlan(const PlanRecord &plan);

} // namespace vostrel
