// The exchange suite on the embedded engine: two database files in a temporary
// folder, as the configuration names them.
#include "tests/exchange/exchangesuite.h"

#include "exchange/planexchange.h"
#include "exchange/planuid.h"
#include "storage/connection.h"
#include "storage/databasefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// Folder holding both database files. It is made anew by each PrepareExchangeDatabase, so every
// test starts from files that don't exist yet.
std::unique_ptr<QTemporaryDir> g_dir;

// Closes the main connection and reopens it on a file in g_dir, creating the file first when it's
// missing. The first switch to second.db in a test therefore gives an empty database.
void Point(const QString &file)
{
    Conn().close();
    // Connections open existing files only; a new embedded database is made as the
    // program makes its default one.
    if (!QFile::exists(g_dir->filePath(file)))
        CreateDatabaseFile(g_dir->filePath(file));
    Conn().setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + g_dir->filePath(file)
                               + QStringLiteral(";Persist Security Info=False"));
    Conn().setProvider(QStringLiteral("MSDASQL.1"));
    OpenMainConnection();
}

} // namespace

bool PrepareExchangeDatabase(std::string *)
{
    g_dir = std::make_unique<QTemporaryDir>();
    Point(QStringLiteral("first.db"));
    return true;
}

void SwitchToAnotherDatabase() { Point(QStringLiteral("second.db")); }

void ReleaseExchangeDatabase()
{
    Conn().close();
    g_dir.reset();
}

void RefuseTitle(const QString &title)
{
    DataSet trigger(Conn());
    // The trigger aborts any insert with that title, so the failure comes from inside the import.
    trigger.setCommandText(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TPlan WHEN NEW.Title = '%1' "
                                          "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                               .arg(title));
    trigger.execSql();
}

// The tag is derived per database file: two files give two different tags, each 12 characters
// long.
TEST(ExchangeSqlite, TheTagFollowsTheFile)
{
    std::string why;
    PrepareExchangeDatabase(&why);
    const QString first = ConfiguredDatabaseTag();
    SwitchToAnotherDatabase();
    EXPECT_NE(ConfiguredDatabaseTag(), first);
    EXPECT_EQ(ConfiguredDatabaseTag().size(), 12);
    ReleaseExchangeDatabase();
}

// Runs without PrepareExchangeDatabase, pointing the connection at a folder that doesn't exist.
// Both the preview, given one empty item, and the export must throw AppError, the preview with the
// kCantConnect message.
TEST(ExchangeSqlite, AnUnreachableDatabaseSaysSo)
{
    Conn().close();
    Conn().setConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent-folder/plans.db"));
    IncomingItems items;
    items.plans.push_back({});
    try {
        PreviewImport(items, QString());
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QString::fromLatin1(kCantConnect));
    }
    EXPECT_THROW(PlansForExport(AllPlansFilter()), AppError);
}
