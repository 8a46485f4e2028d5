/*
 * Runs the program as a command-line tool when its arguments ask for iCalendar export or import,
 * and otherwise leaves start-up to the calendar. RunCommandLine parses the arguments, checks how
 * they combine and reads the optional day range, then sets up a console-only application and the
 * main database connection before handing off to RunExport or RunImport. The connection is closed
 * on success and on every caught error. Import reads and previews first, prints what would change,
 * and stores only after --yes or a typed confirmation. Errors go to standard error as one line,
 * and each outcome maps to one of three exit statuses.
 */
#include "exchange/commandline.h"

#include "exchange/exchangetext.h"
#include "exchange/icsfile.h"
#include "exchange/icswriter.h"
#include "exchange/planexchange.h"
#include "exchange/planuid.h"
#include "i18n/texttable.h"
#include "platform/terminal.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/serverconfig.h"
#include "storage/storagepaths.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>

namespace vostrel {

namespace {

// Returned as the process exit status; the usage text lists the same three values.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The command line speaks English, whatever language the calendar shows.
constexpr int kCliTextBase = kTextBaseEnglish;

// Printed only for --help; usage errors print just their reason, which points back to --help.
const char kUsage[] =
    "Usage: vostrel [--help]\n"
    "       vostrel --export-ics FILE [--from YYYY-MM-DD --to YYYY-MM-DD]\n"
    "       vostrel --import-ics FILE [--from YYYY-MM-DD --to YYYY-MM-DD] [--yes]\n"
    "\n"
    "Without options the calendar starts. These commands need no display, work on the\n"
    "database that dbset.ini names, and may run while the calendar is open (it shows\n"
    "imported plans when it next builds its month).\n"
    "\n"
    "  --export-ics FILE  write the plans to FILE as iCalendar (one task per plan);\n"
    "                     \"-\" writes to standard output\n"
    "  --import-ics FILE  read the tasks and events of an iCalendar file as plans;\n"
    "                     \"-\" reads standard input. Lists what is new, updated and\n"
    "                     skipped (and why), then stores all of it or nothing\n"
    "  --from, --to       export: only the plans of these days (both included);\n"
    "                     import: the days over which repeating items become single\n"
    "                     plans (default: from today for twelve months)\n"
    "  --yes              import without asking (needed when standard input is not\n"
    "                     a terminal)\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 done, 1 failed (the reason on standard error), 2 wrong use.\n";

// Filled by ParseArguments; an empty string means the option was not given, which is also how
// takeValue detects a repeated option.
struct Options {
    bool help = false;
    QString exportFile;
    QString importFile;
    QString from;
    QString to;
    bool yes = false;
};

void PrintError(const QString &reason)
{
    // One line, whatever the reason holds.
    QString line = reason;
    line.replace(u'\n', u' ');
    // The text is converted to the local 8-bit encoding before it reaches the C stream.
    std::fprintf(stderr, "vostrel: %s\n", line.toLocal8Bit().constData());
}

void Print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // Flushed at once so that a prompt printed without a newline appears before AskToImport waits
    // on standard input.
    std::fflush(stdout);
}

// NotOurs lets the caller start the calendar; Wrong leaves its reason in why.
enum class Parse { NotOurs, Ok, Wrong };

// Compares only the option name; callers strip any =value first.
bool IsOurOption(const QString &name)
{
    static const char *const names[] = {"--help", "-h", "--export-ics", "--import-ics", "--from", "--to", "--yes", "-y"};
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

Parse ParseArguments(int argc, char **argv, Options &o, QString &why)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // If no argument's name part is one of ours, the whole list belongs to the calendar and
    // nothing is checked; once one is ours, every argument must be, and anything else is an
    // unknown option.
    bool ours = false;
    for (const QString &a : args)
        ours = ours || IsOurOption(a.section(u'=', 0, 0));
    if (!ours)
        return Parse::NotOurs;

    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool inlineValue = false;
        // Only long options take an inline value, split at the first '=', so --from=2024-01-05
        // gives name --from and value 2024-01-05, and a value may itself contain '='.
        if (name.startsWith(QLatin1String("--")) && name.contains(u'=')) {
            value = name.section(u'=', 1);
            name = name.section(u'=', 0, 0);
            inlineValue = true;
        }
        // Uses the inline value or consumes the next argument, moving i past it; an empty value
        // and a second occurrence of the same option are both refused.
        auto takeValue = [&](QString &into) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    why = name + QStringLiteral(" needs a value");
                    return false;
                }
                value = args[++i];
            }
            if (value.isEmpty()) {
                why = name + QStringLiteral(" needs a value");
                return false;
            }
            if (!into.isEmpty()) {
                why = name + QStringLiteral(" is given twice");
                return false;
            }
            into = value;
            return true;
        };
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
        } else if (name == QLatin1String("--yes") || name == QLatin1String("-y")) {
            o.yes = true;
        } else if (name == QLatin1String("--export-ics")) {
            if (!takeValue(o.exportFile))
                return Parse::Wrong;
        } else if (name == QLatin1String("--import-ics")) {
            if (!takeValue(o.importFile))
                return Parse::Wrong;
        } else if (name == QLatin1String("--from")) {
            if (!takeValue(o.from))
                return Parse::Wrong;
        } else if (name == QLatin1String("--to")) {
            if (!takeValue(o.to))
                return Parse::Wrong;
        } else {
            // args[i] is the argument as written, including any =value.
            why = QStringLiteral("unknown option %1 (see --help)").arg(args[i]);
            return Parse::Wrong;
        }
    }
    // Once every argument has parsed, --help skips all the combination rules below.
    if (o.help)
        return Parse::Ok;
    // Equal emptiness means both files or neither were given; exactly one is required.
    if (o.exportFile.isEmpty() == o.importFile.isEmpty()) {
        why = QStringLiteral("give either --export-ics FILE or --import-ics FILE (see --help)");
        return Parse::Wrong;
    }
    if (o.from.isEmpty() != o.to.isEmpty()) {
        why = QStringLiteral("--from and --to go together");
        return Parse::Wrong;
    }
    if (o.yes && o.importFile.isEmpty()) {
        why = QStringLiteral("--yes belongs to --import-ics");
        return Parse::Wrong;
    }
    return Parse::Ok;
}

// A day written YYYY-MM-DD within the years plans may have.
bool ParseDay(const QString &text, DayNumber &day, QString &why)
{
    const QDate d = QDate::fromString(text, Qt::ISODate);
    // The length test demands exactly ten characters, so only the YYYY-MM-DD form passes whatever
    // else the ISO reading accepts.
    if (!d.isValid() || text.size() != 10) {
        why = QStringLiteral("'%1' is not a date written YYYY-MM-DD").arg(text);
        return false;
    }
    if (d.year() < kFirstPlanYear || d.year() > kLastPlanYear) {
        why = QStringLiteral("'%1' lies outside the years %2 to %3").arg(text).arg(kFirstPlanYear).arg(kLastPlanYear);
        return false;
    }
    day = EncodeDate(d.year(), d.month(), d.day());
    return true;
}

bool ParseDays(const Options &o, std::optional<OccurrenceRange> &days, QString &why)
{
    // ParseArguments already required --from and --to together, so testing --from alone decides
    // whether a range was given; without it days stays empty.
    if (o.from.isEmpty())
        return true;
    OccurrenceRange r;
    if (!ParseDay(o.from, r.firstDay, why) || !ParseDay(o.to, r.lastDay, why))
        return false;
    // Equal days are allowed: --from 2024-03-01 --to 2024-03-01 covers that single day.
    if (r.lastDay < r.firstDay) {
        why = QStringLiteral("--to %1 lies before --from %2").arg(o.to, o.from);
        return false;
    }
    days = r;
    return true;
}

QString DayText(DayNumber day)
{
    // A negative day number is shown as dashes instead of being converted to a date.
    if (day < 0)
        return QStringLiteral("----------");
    return FromDayNumber(day).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

int RunExport(const Options &o, const std::optional<OccurrenceRange> &days)
{
    const QueryFilter filter = days ? DaysFilter(days->firstDay, days->lastDay) : AllPlansFilter();
    const std::vector<PlanRecord> plans = PlansForExport(filter);
    const QByteArray data = WritePlansIcs(plans, ConfiguredDatabaseTag(), QDateTime::currentDateTimeUtc(), RulesForExport(plans));
    if (!WriteIcsFile(o.exportFile, data)) {
        PrintError(ExchangeString(kCliTextBase, TextId::FileUnwritable).arg(o.exportFile));
        return kExitFailed;
    }
    // With '-' the data went to standard output, so the count message is left out to keep that
    // stream pure iCalendar.
    if (o.exportFile != QLatin1String("-"))
        Print(ExchangeString(kCliTextBase, TextId::PlansExported).arg(plans.size()) + u'\n');
    return kExitDone;
}

void PrintSummary(const ImportPlan &plan)
{
    QString text = ExchangeString(kCliTextBase, TextId::NewCount).arg(plan.newCount()) + QStringLiteral(", ")
        + ExchangeString(kCliTextBase, TextId::UpdatedCount).arg(plan.updatedCount()) + QStringLiteral(", ")
        + ExchangeString(kCliTextBase, TextId::SkippedCount).arg(plan.skippedCount()) + u'\n';
    // One indented line per skipped item: its start, its title and the reason text.
    for (const SkippedItem &s : plan.skipped)
        text += QStringLiteral("  %1  %2: %3\n").arg(DayText(s.begin), s.title, SkipReasonText(kCliTextBase, s));
    Print(text);
}

bool AskToImport()
{
    Print(QStringLiteral("Import these plans? [y/N] "));
    QTextStream in(stdin);
    // Only y or yes, in any case and with surrounding blanks, confirm; an empty line or end of
    // input declines, matching the [y/N] prompt.
    const QString answer = in.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

int RunImport(const Options &o, const std::optional<OccurrenceRange> &days)
{
    const IcsDocument document = ReadIcsFile(o.importFile);
    if (document.error() != IcsError::None) {
        PrintError(IcsErrorText(kCliTextBase, document.error(), o.importFile));
        return kExitFailed;
    }
    // Repeating items are expanded into single plans over the given days or, without them, over
    // the default range counted from today.
    const IncomingItems items = document.items(days ? *days : DefaultOccurrenceRange(Today()));
    const QString tag = ConfiguredDatabaseTag();
    // The preview decides what is new, updated or skipped without storing anything; StoreImport
    // later receives the same items and plan.
    const ImportPlan plan = PreviewImport(items, tag);
    PrintSummary(plan);
    // Nothing would change, so the summary is the whole answer and no confirmation is asked.
    if (plan.newCount() + plan.updatedCount() == 0)
        return kExitDone;
    if (!o.yes) {
        // Without a terminal no answer can be typed, so the import stops instead of prompting.
        if (!StandardInputIsTerminal()) {
            PrintError(QStringLiteral("nothing imported: add --yes to store these plans"));
            return kExitFailed;
        }
        if (!AskToImport()) {
            PrintError(QStringLiteral("nothing imported"));
            return kExitFailed;
        }
    }
    const ImportResult done = StoreImport(items, tag, plan);
    Print(QStringLiteral("Imported: %1 new, %2 updated\n").arg(done.inserted).arg(done.updated));
    return kExitDone;
}

} // namespace

// Returns nullopt when no argument is ours so the caller goes on to start the calendar, and
// otherwise the exit status; argc is taken by reference because the QCoreApplication built below
// needs an int reference that outlives it.
std::optional<int> RunCommandLine(int &argc, char **argv)
{
    Options o;
    QString why;
    const Parse parsed = ParseArguments(argc, argv, o, why);
    if (parsed == Parse::NotOurs)
        return std::nullopt;
    if (parsed == Parse::Wrong) {
        PrintError(why);
        return kExitUsage;
    }
    // Help is answered before any configuration or database work.
    if (o.help) {
        Print(QString::fromLatin1(kUsage));
        return kExitDone;
    }
    std::optional<OccurrenceRange> days;
    // The dates are checked before the application object and the database are touched, so wrong
    // use opens nothing.
    if (!ParseDays(o, days, why)) {
        PrintError(why);
        return kExitUsage;
    }

    // No display is needed: the data-access layer wants an application object only.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vostrel"));
    try {
        // The command line has no window and no services: its files are the
        // executable's own.
        LoadServerConfig(ExecutableDir());
        // A database copied out of a read-only program folder is worth a line.
        const QString notice = ConfigureMainConnection(ServerConfig, ExecutableDir());
        if (!notice.isEmpty())
            std::fprintf(stderr, "vostrel: %s\n", notice.toLocal8Bit().constData());
        OpenMainConnection();
        // Exactly one of the two files is set, as ParseArguments ensured.
        const int status = o.exportFile.isEmpty() ? RunImport(o, days) : RunExport(o, days);
        CloseMainConnection();
        return status;
    } catch (const AppError &e) {
        CloseMainConnection();
        PrintError(e.message());
        return kExitFailed;
    } catch (const std::exception &e) {
        CloseMainConnection();
        PrintError(QString::fromLocal8Bit(e.what()));
        return kExitFailed;
    }
}

} // namespace vostrel
