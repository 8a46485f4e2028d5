#include "forms/xlsxexport.h"

#include "exchange/exchangetext.h"
#include "forms/userchoices.h"
#include "platform/modules.h"
#include "settings/apperror.h"
#include "web/openurl.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace vostrel {

namespace {

// The spreadsheet writer's module and its entry (forms/xlsxworkbook.cpp).
constexpr char kWriterModule[] = "vostrel-xlsx";
using WriteWorkbookFunction = bool (*)(const QString *, const QString *, const ExportTable *, QString *);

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

void WriteTableWorkbook(const QString &path, const QString &title, const ExportTable &table)
{
    QString error;
    auto write = reinterpret_cast<WriteWorkbookFunction>(ModuleFunction(QLatin1String(kWriterModule),
                                                                        "vostrelWriteWorkbook", &error));
    if (!write)
        throw AppError(QStringLiteral("Cannot write the spreadsheet %1: the spreadsheet writer is missing (%2)")
                           .arg(QDir::toNativeSeparators(path), error));
    if (!write(&path, &title, &table, &error))
        throw AppError(error);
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

void KeepWorkbook(QWidget *parent, const QString &path, int textBase, const FilePicker &choose)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir(docs).exists() ? docs : QDir::homePath();
    const QString target = choose(parent,
                                  {ExchangeString(textBase, TextId::SaveSpreadsheet),
                                   QDir(folder).filePath(QFileInfo(path).fileName()),
                                   QStringLiteral("Excel (*.xlsx)"), QStringLiteral("xlsx")},
                                  true);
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

void ExportListToExcel(const QTreeWidget &list, const QString &title, int textBase, const UrlOpener &open,
                       const FilePicker &choose)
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
    KeepWorkbook(list.window(), path, textBase, choose);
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
