#include "forms/xlsxexport.h"

#include "exchange/exchangetext.h"
#include "forms/userchoices.h"
#include "settings/apperror.h"
#include "web/openurl.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTreeWidget>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace vostrel {

namespace {

// The table's look: the font the export has always used for Chinese task lists.
constexpr char kTableFontName[] = "宋体";
constexpr double kTableFontSize = 9;
constexpr double kTitleFontSize = 12;
// GB2312 character set and the "modern" family, as spreadsheet programs record 宋体,
// so that a reader without the font substitutes a Chinese one.
constexpr uint8_t kTableFontCharset = 134;
constexpr uint8_t kTableFontFamily = 3;

// Column fitting. At 96 dpi a 9-point 宋体 glyph is 12 pixels wide, half that for
// narrow characters; the sheet's width unit is the 7-pixel digit of its default
// 11-point font, with 5 pixels of cell margin included in every width.
constexpr int kNarrowGlyphPixels = 6;
constexpr int kFitMarginPixels = 8;
constexpr double kUnitPixels = 7.0;
constexpr double kCellPaddingPixels = 5.0;
constexpr double kMaxColumnWidth = 255.0;

// Unicode East Asian Wide and Fullwidth blocks (UAX #11), coarse-grained.
bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

int DisplayUnits(const QString &line)
{
    int units = 0;
    for (char32_t c : line.toUcs4())
        units += IsWide(c) ? 2 : 1;
    return units;
}

struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookCloser>;

AppError WriteError(const QString &path, lxw_error error)
{
    return AppError(QStringLiteral("Cannot write the spreadsheet %1: %2")
                        .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error))));
}

lxw_format *TableFormat(lxw_workbook *workbook, bool bold)
{
    lxw_format *format = workbook_add_format(workbook);
    format_set_font_name(format, kTableFontName);
    format_set_font_size(format, kTableFontSize);
    format_set_font_charset(format, kTableFontCharset);
    format_set_font_family(format, kTableFontFamily);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, LXW_ALIGN_CENTER);
    if (bold)
        format_set_bold(format);
    return format;
}

void WriteSheet(lxw_workbook *workbook, const QString &path, const QString &title,
                const ExportTable &table)
{
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Sheet1");
    if (!sheet)
        throw WriteError(path, LXW_ERROR_MEMORY_MALLOC_FAILED);

    lxw_format *titleFormat = workbook_add_format(workbook);
    format_set_font_size(titleFormat, kTitleFontSize);
    lxw_error error = worksheet_write_string(sheet, 0, 1, title.toUtf8().constData(), titleFormat);
    if (error != LXW_NO_ERROR)
        throw WriteError(path, error);

    const int columns = std::min<int>(table.columns.size(), kMaxExportColumns);
    if (columns == 0)
        return;
    lxw_format *headerFormat = TableFormat(workbook, true);
    lxw_format *bodyFormat = TableFormat(workbook, false);

    std::vector<QStringList> columnTexts(columns);
    for (int c = 0; c < columns; ++c) {
        error = worksheet_write_string(sheet, 1, lxw_col_t(c),
                                       table.columns[c].toUtf8().constData(), headerFormat);
        if (error != LXW_NO_ERROR)
            throw WriteError(path, error);
        columnTexts[c].append(table.columns[c]);
    }

    lxw_row_t row = 2;
    for (const ExportRow &r : table.rows) {
        error = worksheet_write_string(sheet, row, 0, r.caption.toUtf8().constData(), bodyFormat);
        if (error != LXW_NO_ERROR)
            throw WriteError(path, error);
        columnTexts[0].append(r.caption);
        for (int c = 1; c < columns; ++c) {
            if (c - 1 < r.subTexts.size()) {
                const QString &text = r.subTexts[c - 1];
                // A sub-text the sheet refuses (too long, say) is skipped, not fatal.
                if (worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(),
                                           bodyFormat) == LXW_NO_ERROR) {
                    columnTexts[c].append(text);
                    continue;
                }
            }
            // The whole range is formatted, so cells without a text still get borders.
            worksheet_write_blank(sheet, row, lxw_col_t(c), bodyFormat);
        }
        ++row;
    }

    for (int c = 0; c < columns; ++c) {
        const double width = FittedColumnWidth(columnTexts[c]);
        if (width > 0)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
}

class HourglassCursor {
public:
    HourglassCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~HourglassCursor() { QGuiApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};

} // namespace

QString ColumnLetters(int column)
{
    if (column < 1 || column > kMaxExportColumns)
        return {};
    const int index = column - 1;
    QString letters;
    if (index >= 26)
        letters += QChar(u'A' + index / 26 - 1);
    letters += QChar(u'A' + index % 26);
    return letters;
}

ExportTable TableFromList(const QTreeWidget &list)
{
    ExportTable table;
    const int columns = list.columnCount();
    const QTreeWidgetItem *header = list.headerItem();
    for (int c = 0; c < columns; ++c)
        table.columns.append(header ? header->text(c) : QString());
    const int count = list.topLevelItemCount();
    table.rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        ExportRow row;
        row.caption = item->text(0);
        for (int c = 1; c < columns; ++c)
            row.subTexts.append(item->text(c));
        table.rows.push_back(std::move(row));
    }
    return table;
}

double FittedColumnWidth(const QStringList &texts)
{
    int units = 0;
    for (const QString &text : texts)
        for (const QString &line : text.split(u'\n'))
            units = std::max(units, DisplayUnits(line));
    if (units == 0)
        return 0;
    const double pixels = units * kNarrowGlyphPixels + kFitMarginPixels;
    return std::min(kMaxColumnWidth, (pixels - kCellPaddingPixels) / kUnitPixels);
}

void WriteTableWorkbook(const QString &path, const QString &title, const ExportTable &table)
{
    const QByteArray fileName = QFile::encodeName(path);
    // Rows are written strictly in order, so each can go to the file at once, with
    // its texts inline: several times faster on long lists than a shared table.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    WorkbookPtr workbook(workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        throw WriteError(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    try {
        WriteSheet(workbook.get(), path, title, table);
    } catch (...) {
        workbook.reset();
        QFile::remove(path);
        throw;
    }
    const lxw_error error = workbook_close(workbook.release());
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        throw WriteError(path, error);
    }
}

QString ExportFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty()) {
        const QString folder = cache + QStringLiteral("/exports");
        if (QDir().mkpath(folder))
            return folder;
    }
    return QDir::tempPath();
}

QString NewExportPath(const QString &folder, const QDateTime &when)
{
    const QString stem = folder + QStringLiteral("/task-list-")
        + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".xlsx");
    for (int n = 2; QFile::exists(path); ++n)
        path = stem + QStringLiteral("-%1.xlsx").arg(n);
    return path;
}

void KeepWorkbook(QWidget *parent, const QString &path, int textBase)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(docs).exists() ? docs : QDir::homePath();
    const QString target = ChooseSaveFile(parent, {ExchangeString(textBase, TextId::SaveSpreadsheet),
                                                   QDir(folder).filePath(QFileInfo(path).fileName()),
                                                   QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx")});
    // Cancelled: the workbook stays in the exports folder until it is a week old.
    if (target.isEmpty() || QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return;
    // The dialog has asked before replacing a file.
    if (QFile::exists(target))
        QFile::remove(target);
    // A rename cannot cross file systems; a copy can.
    if (QFile::rename(path, target))
        return;
    if (!QFile::copy(path, target))
        throw AppError(ExchangeString(textBase, TextId::FileUnwritable).arg(QDir::toNativeSeparators(target)));
    QFile::remove(path);
}

void ExportListToExcel(const QTreeWidget &list, const QString &title, int textBase, const UrlOpener &open)
{
    QString path;
    {
        HourglassCursor cursor;
        path = NewExportPath(ExportFolder(), QDateTime::currentDateTime());
        WriteTableWorkbook(path, title, TableFromList(list));
        if (open && open(QUrl::fromLocalFile(path)))
            return;
    }
    // No program to open it: the work is not thrown away, the user chooses where it goes.
    KeepWorkbook(list.window(), path, textBase);
}

int RemoveOldExports(const QString &folder, const QDateTime &now)
{
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    const QDateTime limit = now.addDays(-kExportKeepDays);
    int removed = 0;
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("task-list-*.xlsx")}, QDir::Files);
    for (const QFileInfo &f : files) {
        if (f.lastModified() < limit && QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

int RemoveOldExports()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QDateTime now = QDateTime::currentDateTime();
    int removed = RemoveOldExports(QDir::tempPath(), now);
    if (!cache.isEmpty())
        removed += RemoveOldExports(cache + QStringLiteral("/exports"), now);
    return removed;
}

} // namespace vostrel
