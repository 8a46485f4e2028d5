#pragma once
// Export of a list (its column captions and its rows in the order shown) to a new
// spreadsheet workbook, which is then opened with the desktop's default spreadsheet
// program. With nothing to open it, the user is offered to save it where they like;
// exports in the cache folder are removed once they are a week old.

#include "forms/userchoices.h"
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
// ExportFolder(), opened with `open` (the desktop's default program). When nothing opens it,
// a save dialog (`choose`, caption in the language textBase) offers to keep it elsewhere;
// cancelled, it stays in the folder. Errors of the writer, or of moving the file,
// are thrown as AppError after the cursor is restored.
void ExportListToExcel(const QTreeWidget &list, const QString &title, int textBase, const UrlOpener &open,
                       const FilePicker &choose = PickFile);

// Exports are kept this many days after they were last written.
inline constexpr int kExportKeepDays = 7;
// Removes the exports ("task-list-*.xlsx") of `folder` last written more than
// kExportKeepDays before `now`; other files stay. Returns how many were removed.
int RemoveOldExports(const QString &folder, const QDateTime &now);
// The same in the folders ExportFolder() may use; run at start-up.
int RemoveOldExports();

} // namespace vostrel
