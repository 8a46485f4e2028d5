/*
 * Checks the spreadsheet export from both ends: tables are written into temporary folders with
 * WriteTableWorkbook or ExportListToExcel, then read back with ReadXlsx. ReadXlsx reports each
 * cell's text, font, borders and alignment, and each column's width. ThreeByFive supplies a table
 * of three columns and five rows, and ExpectTableCell holds the formatting that every cell of the
 * header and data range must carry. ColumnLetters, FittedColumnWidth, NewExportPath and
 * RemoveOldExports are checked on their own with fixed inputs. The list export gets callbacks in
 * place of URL opening and file picking, so it runs without a desktop program or a dialog.
 */
#include "forms/xlsxexport.h"

#include "forms/userchoices.h"
#include "i18n/texttable.h"
#include "settings/apperror.h"
#include "tests/forms/qtprinters.h"
#include "tests/forms/xlsxreader.h"
#include "web/openurl.h"

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

// Each row's caption fills the first column and its two sub-texts fill the next two. With i from 1
// to 5, every date text is 19 characters long, e.g. "2024-03-01 09:30:00".
ExportTable ThreeByFive()
{
    ExportTable t;
    t.columns = {QStringLiteral("日期"), QStringLiteral("内容"), QStringLiteral("状态")};
    for (int i = 1; i <= 5; ++i)
        t.rows.push_back({QStringLiteral("2024-03-0%1 09:30:00").arg(i),
                          {QStringLiteral("plan %1").arg(i), QStringLiteral("待办")}});
    return t;
}

// A failed ASSERT here leaves only this helper, not the calling test, so the caller's loop still
// checks the remaining cells. SCOPED_TRACE puts the cell reference into any failure message.
void ExpectTableCell(const XlsxBook &book, const QString &ref, bool bold)
{
    SCOPED_TRACE(ref.toStdString());
    ASSERT_TRUE(book.cells.contains(ref));
    const XlsxCell &c = book.cells[ref];
    EXPECT_EQ(c.fontName, QStringLiteral("宋体"));
    EXPECT_EQ(c.fontSize, 9);
    EXPECT_EQ(c.bold, bold);
    EXPECT_TRUE(c.allBordersThin);
    EXPECT_EQ(c.horizontal, QStringLiteral("center"));
}

} // namespace

// Column numbers 1 to 78 map to A to BZ. 27 is one full round of 26 past A and gives AA, 52 = 2 ×
// 26 gives AZ, and 53 starts BA. 0, 79 and negative numbers fall outside and give an empty string.
TEST(ColumnLetters, CoversOneToSeventyEight)
{
    struct Row { int column; const char *letters; };
    const Row rows[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
                        {78, "BZ"}, {0, ""}, {79, ""}, {-1, ""}};
    for (const Row &r : rows)
        EXPECT_EQ(ColumnLetters(r.column), QString::fromLatin1(r.letters)) << r.column;
}

// Expected layout: the title alone in B1, the column headers in row 2, and the five data rows in
// rows 3 to 7.
TEST(XlsxExport, ThreeColumnsFiveRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xlsx"));
    WriteTableWorkbook(path, QStringLiteral("Excel"), ThreeByFive());
    const XlsxBook book = ReadXlsx(path);
    ASSERT_TRUE(book.ok) << book.error.toStdString();

    EXPECT_EQ(book.sheetNames, QStringList{QStringLiteral("Sheet1")});
    // Title: size 12 in the default font, outside the formatted range.
    const XlsxCell title = book.cells.value(QStringLiteral("B1"));
    EXPECT_EQ(title.text, QStringLiteral("Excel"));
    EXPECT_EQ(title.fontSize, 12);
    EXPECT_FALSE(title.bold);
    EXPECT_FALSE(title.anyBorder);
    EXPECT_NE(title.fontName, QStringLiteral("宋体"));
    // A1 stays empty because the title sits one column in.
    EXPECT_FALSE(book.cells.contains(QStringLiteral("A1")));

    EXPECT_EQ(book.cells.value(QStringLiteral("A2")).text, QStringLiteral("日期"));
    EXPECT_EQ(book.cells.value(QStringLiteral("B2")).text, QStringLiteral("内容"));
    EXPECT_EQ(book.cells.value(QStringLiteral("C2")).text, QStringLiteral("状态"));
    // The fifth data row lands in row 3 + 4 = 7, and the third data row lands in row 5.
    EXPECT_EQ(book.cells.value(QStringLiteral("A7")).text, QStringLiteral("2024-03-05 09:30:00"));
    EXPECT_EQ(book.cells.value(QStringLiteral("B5")).text, QStringLiteral("plan 3"));
    EXPECT_EQ(book.cells.value(QStringLiteral("C3")).text, QStringLiteral("待办"));
    // 7 = one title row + one header row + five data rows.
    EXPECT_EQ(book.lastRow, 7);
    // Every cell of columns A to C in rows 2 to 7 must carry the table formatting, and only the
    // header row 2 is bold.
    for (int r = 2; r <= 7; ++r)
        for (const char *col : {"A", "B", "C"})
            ExpectTableCell(book, QString::fromLatin1(col) + QString::number(r), r == 2);
    // Nothing is written past the third column.
    EXPECT_FALSE(book.cells.contains(QStringLiteral("D3")));

    // Fitted: the 19-character date text is the widest column.
    ASSERT_EQ(book.columnWidths.size(), 3);
    // Worked widths: column A's longest text has 19 characters and B's ("plan 1") has 6. C holds
    // only two wide characters per cell, which count as 4. So A > B > C.
    EXPECT_GT(book.columnWidths[1], book.columnWidths[2]);
    EXPECT_GT(book.columnWidths[2], book.columnWidths[3]);
}

// With the rows cleared, only the title cell and the three header cells remain. That makes 4
// cells, and the last row is the header row 2.
TEST(XlsxExport, EmptyListKeepsTitleAndHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
    ExportTable t = ThreeByFive();
    t.rows.clear();
    WriteTableWorkbook(path, QStringLiteral("Excel"), t);
    const XlsxBook book = ReadXlsx(path);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.cells.size(), 4);
    EXPECT_EQ(book.lastRow, 2);
    for (const char *ref : {"A2", "B2", "C2"})
        ExpectTableCell(book, QString::fromLatin1(ref), true);
}

// A row with a caption but no sub-texts still gets formatted cells in B3 and C3, with empty text.
// An empty title is passed here.
TEST(XlsxExport, MissingSubTextsStillBordered)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.xlsx"));
    ExportTable t;
    t.columns = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    t.rows.push_back({QStringLiteral("x"), {}});
    WriteTableWorkbook(path, QString(), t);
    const XlsxBook book = ReadXlsx(path);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.cells.value(QStringLiteral("A3")).text, QStringLiteral("x"));
    ExpectTableCell(book, QStringLiteral("C3"), false);
    EXPECT_EQ(book.cells.value(QStringLiteral("C3")).text, QString());
}

// 80 columns: the first value comes from the caption and the other 79 from subTexts. Only the
// first 78 columns are written, so header 78 lands in BZ2 and its value in BZ3. Column 79 (CA) is
// dropped.
TEST(XlsxExport, MoreThanSeventyEightColumnsKeepsTheFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.xlsx"));
    ExportTable t;
    ExportRow row;
    for (int c = 1; c <= 80; ++c) {
        t.columns.append(QStringLiteral("h%1").arg(c));
        if (c == 1)
            row.caption = QStringLiteral("v1");
        else
            row.subTexts.append(QStringLiteral("v%1").arg(c));
    }
    t.rows.push_back(row);
    WriteTableWorkbook(path, QStringLiteral("T"), t);
    const XlsxBook book = ReadXlsx(path);
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.cells.value(QStringLiteral("BZ2")).text, QStringLiteral("h78"));
    EXPECT_EQ(book.cells.value(QStringLiteral("BZ3")).text, QStringLiteral("v78"));
    EXPECT_FALSE(book.cells.contains(QStringLiteral("CA2")));
    EXPECT_FALSE(book.cells.contains(QStringLiteral("CA3")));
}

// The target folder does not exist, so writing fails. The call must throw AppError and leave no
// file at the path.
TEST(XlsxExport, UnwritableFileThrowsAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/t.xlsx"));
    EXPECT_THROW(WriteTableWorkbook(path, QStringLiteral("T"), ThreeByFive()), AppError);
    EXPECT_FALSE(QFile::exists(path));
}

// A wide character counts as two, so "日期" measures the same as "abcd". The longest text of a
// column decides the width, an empty text gives 0, and a text of 2000 characters is held to at
// most 255.
TEST(XlsxExport, FittedWidthCountsWideCharactersDouble)
{
    EXPECT_EQ(FittedColumnWidth({QStringLiteral("日期")}), FittedColumnWidth({QStringLiteral("abcd")}));
    EXPECT_GT(FittedColumnWidth({QStringLiteral("ab"), QStringLiteral("abc")}),
              FittedColumnWidth({QStringLiteral("ab")}));
    EXPECT_EQ(FittedColumnWidth({QString()}), 0);
    EXPECT_LE(FittedColumnWidth({QString(2000, u'x')}), 255);
}

// The name is "task-list-" plus the time as yyyyMMdd-HHmmss. Once that file exists, the same
// moment yields the name with a "-2" suffix instead.
TEST(XlsxExport, NewPathSaysWhenAndNeverReusesAName)
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 25, 30));
    const QString first = NewExportPath(dir.path(), when);
    EXPECT_EQ(first, dir.filePath(QStringLiteral("task-list-20240305-142530.xlsx")));
    // Opening the file for writing creates it empty, which is enough to take the name.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(NewExportPath(dir.path(), when), dir.filePath(QStringLiteral("task-list-20240305-142530-2.xlsx")));
}

// The whole export of a shown list: rows in the order the list shows them, handed
// to the opener; a refused open leaves no file.
TEST(XlsxExport, ListExportFollowsShownOrderAndOpensTheFile)
{
    // The items are added as b, c, a and then shown sorted descending on column 1 as c, b, a. The
    // export must follow the shown order, not the insertion order.
    QTreeWidget list;
    list.setColumnCount(3);
    list.setHeaderLabels({QStringLiteral("Date "), QStringLiteral("Content"), QStringLiteral("Status")});
    for (const char *title : {"b", "c", "a"})
        new QTreeWidgetItem(&list, {QStringLiteral("2024-01-01"), QString::fromLatin1(title), QStringLiteral("Done")});
    list.sortItems(1, Qt::DescendingOrder);

    QTemporaryDir cache;
    // Points the cache folder at a temporary one. The exported files can then be checked to lie
    // under it, and they stay out of the real cache.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QStringList opened;
    XlsxBook book;
    {
        // The opener reads the workbook while it still exists and reports success.
        const UrlOpener open = [&](const QUrl &url) {
            opened.append(url.toLocalFile());
            book = ReadXlsx(url.toLocalFile());
            return true;
        };
        ExportListToExcel(list, QStringLiteral("Excel"), kTextBaseEnglish, open);
        // Two exports within the same second must still get two distinct file names.
        ExportListToExcel(list, QStringLiteral("Excel"), kTextBaseEnglish, open);
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(opened[0].startsWith(cache.path()));
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral(".xlsx")));
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    // Data starts in row 3, so B3 to B5 hold the titles in the shown order; C2 holds the third
    // header.
    EXPECT_EQ(book.cells.value(QStringLiteral("B3")).text, QStringLiteral("c"));
    EXPECT_EQ(book.cells.value(QStringLiteral("B4")).text, QStringLiteral("b"));
    EXPECT_EQ(book.cells.value(QStringLiteral("B5")).text, QStringLiteral("a"));
    EXPECT_EQ(book.cells.value(QStringLiteral("C2")).text, QStringLiteral("Status"));
    for (const QString &f : opened)
        QFile::remove(f);

    // Nothing opens the workbook: the user is offered to save it instead.
    QTemporaryDir elsewhere;
    const QString kept = elsewhere.filePath(QStringLiteral("kept.xlsx"));
    QString refused;
    std::vector<FileChoice> asked;
    // The picker returns the save path on its first call and an empty string, which is a cancel,
    // on its second.
    const FilePicker choose = [&](QWidget *, const FileChoice &choice, bool save) {
        EXPECT_TRUE(save);
        asked.push_back(choice);
        return asked.size() == 1 ? kept : QString();
    };
    {
        const UrlOpener refuse = [&](const QUrl &url) {
            refused = url.toLocalFile();
            return false;
        };
        // Saved where the user chose: the file moves there, whole.
        ExportListToExcel(list, QStringLiteral("Excel"), kTextBaseEnglish, refuse, choose);
        ASSERT_FALSE(refused.isEmpty());
        // After a refused open followed by a chosen path, no file remains where the export was
        // written. A complete workbook must read back from the chosen path.
        EXPECT_FALSE(QFile::exists(refused));
        const XlsxBook saved = ReadXlsx(kept);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        EXPECT_EQ(saved.cells.value(QStringLiteral("B3")).text, QStringLiteral("c"));
        // Cancelled: the workbook stays in the exports folder.
        ExportListToExcel(list, QStringLiteral("Excel"), kTextBaseEnglish, refuse, choose);
        // With the picker cancelled, the file written to the exports folder stays in place.
        EXPECT_TRUE(QFile::exists(refused));
    }
    ASSERT_EQ(asked.size(), 2u);
    // kTextBaseEnglish selects the English caption, and the suggested start name carries the .xlsx
    // suffix.
    EXPECT_EQ(asked[0].caption, QStringLiteral("No program can open the spreadsheet: save it"));
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("xlsx"));
    EXPECT_TRUE(asked[0].start.endsWith(QStringLiteral(".xlsx")));
    QFile::remove(refused);
    // No override cursor may be left behind after the four exports, whether the open succeeded or
    // was refused.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Each file's modification time is set below. An export one second older than 7 days is removed,
// while one second younger is kept. A file whose name does not match the export pattern stays
// whatever its age.
TEST(XlsxExport, ExportsOlderThanAWeekAreRemoved)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2024, 3, 20), QTime(12, 0, 0));
    struct Row {
        const char *name;
        QDateTime written;
        bool removed;
    };
    const Row rows[] = {
        {"task-list-20240301-100000.xlsx", now.addDays(-19), true},
        {"task-list-20240312-115959.xlsx", now.addDays(-7).addSecs(-1), true},
        {"task-list-20240313-120001.xlsx", now.addDays(-7).addSecs(1), false},
        {"task-list-20240320-110000.xlsx", now.addSecs(-3600), false},
        // Not an export of this program: never touched.
        {"budget.xlsx", now.addDays(-30), false},
        {"task-list-notes.txt", now.addDays(-30), false},
    };
    for (const Row &r : rows) {
        QFile f(dir.filePath(QString::fromLatin1(r.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Written out first: a later flush would stamp the file with the present.
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(r.written, QFileDevice::FileModificationTime));
    }
    // The return value counts the removed files: the two old exports.
    EXPECT_EQ(RemoveOldExports(dir.path(), now), 2);
    for (const Row &r : rows)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(r.name))), !r.removed) << r.name;
    // A folder that does not exist removes nothing and returns 0.
    EXPECT_EQ(RemoveOldExports(dir.filePath(QStringLiteral("missing")), now), 0);
}
