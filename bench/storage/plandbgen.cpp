/*
 * Builds a benchmark plan database. GeneratePlanDatabase deletes any file at the path, creates and
 * opens a new one, and inserts every row through one prepared statement inside an explicit
 * transaction, then commits and analyzes. Each plan's day, second, status and priority come from a
 * seeded engine; the first crowdedPlans ids fall in the crowded month and all later ids are drawn
 * outside it. EmbeddedConnectionString gives the string that the generator and the storage
 * benchmark both open the file with.
 */
#include "bench/storage/plandbgen.h"

#include "calendar/daynumber.h"
#include "settings/apperror.h"
#include "storage/dataaccess.h"
#include "storage/databasefile.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <random>

namespace vostrel {

QString EmbeddedConnectionString(const QString &path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
        + QStringLiteral(";Persist Security Info=False");
}

void GeneratePlanDatabase(const QString &path, const PlanDbShape &shape)
{
    QFile::remove(path);
    CreateDatabaseFile(path);
    DataConnection conn;
    conn.setConnectionString(EmbeddedConnectionString(path));
    conn.open(); // a new file: the program's own table and indexes

    QSqlDatabase db = conn.database();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN")))
        throw AppError(q.lastError().text());
    if (!q.prepare(QStringLiteral("INSERT INTO TPlan (ID,Title,BeginDate,Status,priority,TheYear,TheMonth,"
                                  "TheDay,TheCell) VALUES (?,?,?,?,?,?,?,?,?)")))
        throw AppError(q.lastError().text());

    // The engine's sequence is fixed by the seed, so the same shape draws the same values with the
    // same standard library.
    std::mt19937 rng(shape.seed);
    const DayNumber first = EncodeDate(shape.firstYear, 1, 1);
    // The end is exclusive: 2000 plus 30 years stops before 1 January 2030.
    const DayNumber end = EncodeDate(shape.firstYear + shape.years, 1, 1);
    const DayNumber crowdedFirst = EncodeDate(shape.crowdedYear, shape.crowdedMonth, 1);
    const DayNumber crowdedEnd = crowdedFirst + DaysInMonth(shape.crowdedYear, shape.crowdedMonth);
    std::uniform_int_distribution<int> anyDay(0, int(end - first) - 1);
    std::uniform_int_distribution<int> crowdedDay(0, int(crowdedEnd - crowdedFirst) - 1);
    std::uniform_int_distribution<int> second(0, 86399);
    std::uniform_int_distribution<int> status(0, 2);
    std::uniform_int_distribution<int> priority(-1, 3);

    for (int id = 1; id <= shape.plans; ++id) {
        DayNumber day = 0;
        if (id <= shape.crowdedPlans) {
            day = crowdedFirst + crowdedDay(rng);
        } else {
            do {
                day = first + anyDay(rng);
            } while (day >= crowdedFirst && day < crowdedEnd); // that month holds exactly its share
        }
        // The second of the day splits into hours, minutes and seconds: 45296 gives 12:34:56.
        const int s = second(rng);
        const DayNumber begin = day + EncodeTime(s / 3600, s / 60 % 60, s % 60);
        const CivilDate d = DecodeDate(day);
        q.bindValue(0, id);
        q.bindValue(1, QStringLiteral("Plan %1 of the benchmark table").arg(id));
        q.bindValue(2, double(begin));
        q.bindValue(3, status(rng));
        q.bindValue(4, priority(rng));
        q.bindValue(5, d.year);
        q.bindValue(6, d.month);
        q.bindValue(7, d.day);
        // The cell is the weekday of the month's first day plus the day less one.
        q.bindValue(8, DayOfWeek(EncodeDate(d.year, d.month, 1)) + d.day - 1);
        if (!q.exec())
            throw AppError(q.lastError().text());
    }
    // Finishing the prepared query before COMMIT releases it. A failing COMMIT or ANALYZE throws
    // the last error.
    q.finish();
    if (!q.exec(QStringLiteral("COMMIT")) || !q.exec(QStringLiteral("ANALYZE")))
        throw AppError(q.lastError().text());
}

} // namespace vostrel
