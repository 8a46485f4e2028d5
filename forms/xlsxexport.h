#pragma once
// Export of a list (its column captions and its rows in the order shown) to a new
// spreadsheet workbook, which is then opened with the desktop's default spreadsheet
// program. Nothing to open it with behaves as a missing spreadsheet program: no
// message, no file left behind.

#include "web/openurl.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class QTreeWidget;

namespace vostrel {

// Columns beyond this many are left out of an export.
inline constexpr int kMaxExportColumns = 78;

// Spreadsheet name of column 1..78: "A".."Z", "AA".."AZ", "BA".."BZ"; empty outside.
QString ColumnLetters(int column);

struct ExportRow {
    QString caption;       // first column
    QStringList subTexts;  // second column on
};

struct ExportTable {
    QStringList columns;
    std::vector<ExportRow> rows;
};

// The column captions and the top-level rows of the list, in the order shown.
ExportTable TableFromList(const QTreeWidget &list);

// Writes a new workbook of one sheet "Sheet1": the title in B1 at size 12, the
// column captions in row 2 (bold), one row per table row from row 3, and the table
// (header included) in 9-point 宋体, bordered, centred, with fitted columns.
// Throws AppError with the writer's message when the file cannot be written.
void WriteTableWorkbook(const QString &path, const QString &title, const ExportTable &table);

// Width, in the spreadsheet's character units, that fits the widest of the texts
// in 9-point 宋体 (wide East Asian characters count double).
double FittedColumnWidth(const QStringList &texts);

// Folder for exports: the user's cache folder, else the temp folder; created.
QString ExportFolder();
// A new file name in the folder saying what it is and when it was made, e.g.
// "task-list-20240305-142530.xlsx"; a counter is added when that name is taken.
QString NewExportPath(const QString &folder, const QDateTime &when);

// The task list's export: hourglass cursor, workbook into a new file under
// ExportFolder(), opened with `open` (the desktop's default program). Errors of the writer
// are thrown as AppError after the cursor is restored.
void ExportListToExcel(const QTreeWidget &list, const QString &title, const UrlOpener &open);

} // namespace vostrel
