#include "forms/icsflow.h"

#include "forms/errorboundary.h"
#include "exchange/exchangetext.h"
#include "exchange/icsfile.h"
#include "exchange/icswriter.h"
#include "exchange/planexchange.h"
#include "exchange/planuid.h"
#include "settings/dateformats.h"
#include "forms/tfimportrange.h"
#include "forms/tfimportsummary.h"
#include "forms/userchoices.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <algorithm>

namespace vostrel {

namespace {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QString IcsFilter(int textBase)
{
    return ExchangeString(textBase, TextId::CalendarFiles) + QStringLiteral(" (*.ics *.ICS *.ical *.ifb);;* (*)");
}

// A menu caption without its trailing ellipsis, as a window caption.
QString Caption(int textBase, TextId n)
{
    QString caption = ExchangeString(textBase, n);
    while (caption.endsWith(QChar(0x2026)) || caption.endsWith(u'.'))
        caption.chop(1);
    return caption;
}

QString DocumentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(docs).exists() ? docs : QDir::homePath();
}

} // namespace

bool RunIcsImport(QWidget *owner, int textBase, const std::optional<QFont> &formFont,
                  const Services &services)
{
    const QString path = services.chooseFile(owner, {Caption(textBase, TextId::ImportCalendar), DocumentsFolder(),
                                                IcsFilter(textBase), QString()},
                                                false);
    if (path.isEmpty())
        return false;
    try {
        std::optional<IcsDocument> document;
        {
            WaitCursor wait;
            document.emplace(ReadIcsFile(path));
        }
        if (document->error() != IcsError::None) {
            ShowError(services, IcsErrorText(textBase, document->error(), QDir::toNativeSeparators(path)));
            return false;
        }
        OccurrenceRange range = DefaultOccurrenceRange(DateOf(services.today()));
        if (document->hasRepeatingItems()) {
            TFImportRange ask(owner);
            ask.TextBase = textBase;
            ask.FormFont = formFont;
            ask.setRange(range);
            if (services.runDialog(ask) != QDialog::Accepted)
                return false;
            range = ask.range();
        }
        const QString tag = ConfiguredDatabaseTag();
        IncomingItems items;
        ImportPlan plan;
        {
            WaitCursor wait;
            items = document->items(range);
            plan = PreviewImport(items, tag);
        }
        TFImportSummary summary(owner);
        summary.TextBase = textBase;
        summary.FormFont = formFont;
        summary.Plan = plan;
        if (services.runDialog(summary) != QDialog::Accepted)
            return false;
        WaitCursor wait;
        StoreImport(items, tag, plan);
        return true;
    } catch (const CalendarChangedError &) {
        ShowError(services, ExchangeString(textBase, TextId::CalendarChanged));
    } catch (const AppError &e) {
        ShowError(services, e.message());
    }
    return false;
}

bool RunIcsExport(QWidget *owner, int textBase, const QueryFilter &filter, const Services &services,
                  const std::function<bool(const PlanRecord &)> &keep)
{
    const QString suggested = QDir(DocumentsFolder())
                                  .filePath(QStringLiteral("vostrel-plans-%1.ics")
                                                .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    const QString path = services.chooseFile(owner, {Caption(textBase, TextId::ExportCalendar), suggested,
                                                IcsFilter(textBase), QStringLiteral("ics")},
                                                true);
    if (path.isEmpty())
        return false;
    try {
        std::vector<PlanRecord> plans;
        QByteArray data;
        {
            WaitCursor wait;
            plans = PlansForExport(filter);
            if (keep)
                plans.erase(std::remove_if(plans.begin(), plans.end(), [&keep](const PlanRecord &p) { return !keep(p); }),
                            plans.end());
            data = WritePlansIcs(plans, ConfiguredDatabaseTag(), QDateTime::currentDateTimeUtc(), RulesForExport(plans));
        }
        if (!WriteIcsFile(path, data)) {
            ShowError(services, ExchangeString(textBase, TextId::FileUnwritable).arg(QDir::toNativeSeparators(path)));
            return false;
        }
        services.messageBox(ExchangeString(textBase, TextId::PlansExported).arg(plans.size()));
        return true;
    } catch (const AppError &e) {
        ShowError(services, e.message());
    }
    return false;
}

} // namespace vostrel
