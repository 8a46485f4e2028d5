#pragma once
// Fills an embedded plan database for the benchmarks: plans spread at random over
// thirty years, one month holding a chosen number of them.

#include <QString>

namespace vostrel {

struct PlanDbShape {
    int plans = 1000000;
    int firstYear = 2000;
    int years = 30;
    // The month the month benchmark reads, and how many plans it holds.
    int crowdedYear = 2010;
    int crowdedMonth = 6;
    int crowdedPlans = 300;
    unsigned seed = 20060815;
};

// Creates the file (with the program's own table and indexes) and fills it.
// Throws AppError when the file cannot be made.
void GeneratePlanDatabase(const QString &path, const PlanDbShape &shape = PlanDbShape());

// The connection string of the embedded database at `path`.
QString EmbeddedConnectionString(const QString &path);

} // namespace vostrel
