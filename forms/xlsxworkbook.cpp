// The spreadsheet writer, built as a module of its own (vostrel-xlsx beside the
// program) and loaded at the first export: libxlsxwriter and what it pulls in (zip,
// a crypto library) cost start-up time and memory in every run, while few runs export.
#include "forms/xlsxexport.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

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

struct WorkbookCloser {
    void operator()(lxw_workbook *workbook) const { workbook_close(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookCloser>;

// The writer's failures, as the caller reports them.
struct WriteFailure : std::runtime_error {
    explicit WriteFailure(const QString &text) : std::runtime_error(text.toStdString()), message(text) {}
    QString message;
};

WriteFailure WriteError(const QString &path, lxw_error error)
{
    return WriteFailure(QStringLiteral("Cannot write the spreadsheet %1: %2")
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

void WriteWorkbook(const QString &path, const QString &title, const ExportTable &table)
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

} // namespace

} // namespace vostrel

// The module's one entry: writes the workbook, or removes what it began and gives the
// message of the failure; exceptions do not cross into the program.
extern "C" Q_DECL_EXPORT bool vostrelWriteWorkbook(const QString *path, const QString *title,
                                                   const vostrel::ExportTable *table, QString *error)
{
    try {
        vostrel::WriteWorkbook(*path, *title, *table);
        return true;
    } catch (const vostrel::WriteFailure &failure) {
        *error = failure.message;
    } catch (const std::exception &e) {
        *error = QString::fromLocal8Bit(e.what());
    }
    return false;
}
