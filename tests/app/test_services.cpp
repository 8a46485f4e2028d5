// The services a window is given and the error boundary its handlers run behind,
// on real windows (offscreen) in private program folders. The entry point is a plain
// QApplication: an error that escaped a handler would reach the test, not a guard.
#include "app/celltree.h"
#include "app/planediting.h"
#include "app/tfvostrel.h"
#include "forms/errorbox.h"
#include "forms/services.h"
#include "forms/tfplan.h"
#include "settings/apperror.h"
#include "settings/dateformats.h"
#include "storage/connection.h"
#include "storage/databasefile.h"
#include "storage/storagepaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vostrel;

namespace {

// A program folder with its dbset.ini, its settings and a database of its own.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString &dbFile = QStringLiteral("plans.db"))
    {
        QFile ini(m_dir.filePath(QStringLiteral("dbset.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[DATABASE SERVER]\nDBType=3\n[Language]\nLType=20000\n[Access]\nFileName="
                  + dbFile.toUtf8() + "\n");
        // The file as a first start leaves it, when its folder is there: a connection
        // opens only a file that exists.
        const QString db = m_dir.filePath(dbFile);
        if (QFileInfo(db).absoluteDir().exists())
            CreateDatabaseFile(db);
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A plan table the program's statements cannot run on: it has neither dates nor cells.
void writeBrokenDatabase(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE TPlan (ID integer, Title text)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("broken"));
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        qputenv("VOSTREL_SETTINGS", m_home.filePath(QStringLiteral("settings.ini")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
    }
    void TearDown() override { Conn().close(); }

    // Services that record every box into `errors` and show nothing.
    static Services recording(const QString &folder, QStringList &errors, DayNumber today)
    {
        Services s;
        s.programFolder = folder;
        s.errorBox = [&errors](const QString &text) { errors << text; };
        s.messageBox = [&errors](const QString &text) { errors << QStringLiteral("message: ") + text; };
        s.today = [today] { return today; };
        s.databaseClock = [today] { return today + EncodeTime(9, 0); };
        s.chime = [] {};
        s.openUrl = [](const QUrl &) { return false; };
        return s;
    }

    QTemporaryDir m_home;
};

} // namespace

TEST_F(ServicesTest, DefaultsAreTheRealServices)
{
    const Services real;
    EXPECT_TRUE(real.today && real.databaseClock && real.errorBox && real.messageBox && real.chime
                && real.openUrl);
    // The main window brings its own editor when none is given.
    EXPECT_FALSE(real.openEditor);
    EXPECT_EQ(real.programFolder, ExecutableDir());
    EXPECT_EQ(DateOf(real.today()), Today());
}

TEST_F(ServicesTest, TwoWindowsKeepTheirOwnServices)
{
    // Each window marks its own today and reports to its own box; nothing set by one
    // reaches the other, and nothing needs resetting afterwards.
    ProgramFolder first, second(QStringLiteral("missing folder/plans.db"));
    QStringList firstErrors, secondErrors;
    TFVostrel a(recording(first.path(), firstErrors, EncodeDate(2024, 3, 7)));
    TFVostrel b(recording(second.path(), secondErrors, EncodeDate(2024, 3, 8)));

    EXPECT_TRUE(firstErrors.isEmpty()) << firstErrors.join(u'|').toStdString();
    ASSERT_EQ(secondErrors.size(), 1); // its database folder does not exist
    EXPECT_TRUE(secondErrors.front().contains(QLatin1String("missing folder")))
        << secondErrors.front().toStdString();
    // March 2024 begins on a Friday: day d lies in cell 5 + d.
    EXPECT_EQ(a.today(), EncodeDate(2024, 3, 7));
    EXPECT_EQ(b.today(), EncodeDate(2024, 3, 8));
    EXPECT_TRUE(a.cellTree(12)->topLevelItem(0)->text(0).endsWith(QLatin1String("Today ")));
    EXPECT_FALSE(b.cellTree(12)->topLevelItem(0)->text(0).endsWith(QLatin1String("Today ")));
    EXPECT_TRUE(b.cellTree(13)->topLevelItem(0)->text(0).endsWith(QLatin1String("Today ")));
    // The first window's start-up gave the database of its own folder its table.
    EXPECT_GT(QFileInfo(first.file(QStringLiteral("plans.db"))).size(), 0);
}

namespace {

// A way to reach a handler as the program does: through a signal or an event.
struct BoundaryCase {
    const char *what;
    std::function<void(TFVostrel &)> act;
};

const BoundaryCase kBoundaryCases[] = {
    {"reminder tick (QTimer::timeout)",
     [](TFVostrel &w) { ASSERT_TRUE(QMetaObject::invokeMethod(w.Timer3, "timeout")); }},
    {"next month (click on \">\")", [](TFVostrel &w) { QTest::mouseClick(w.Label3, Qt::LeftButton); }},
    {"today's month (click on \"!\")", [](TFVostrel &w) { QTest::mouseClick(w.Label5, Qt::LeftButton); }},
    {"lunar dates (menu item N14)", [](TFVostrel &w) { w.N14->trigger(); }},
    {"add a plan (OK in the add dialog)",
     [](TFVostrel &w) {
         w.editing().RunAddDialog = [](TFPlan &editor) {
             editor.show();
             QTest::mouseClick(editor.BitBtn1, Qt::LeftButton);
         };
         w.N2->trigger();
     }},
};

} // namespace

TEST_F(ServicesTest, HandlersShowDatabaseErrorsAndThrowNothing)
{
    for (const BoundaryCase &c : kBoundaryCases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        writeBrokenDatabase(folder.file(QStringLiteral("plans.db")));
        QStringList errors;
        TFVostrel w(recording(folder.path(), errors, EncodeDate(2024, 3, 7)));
        w.show();
        errors.clear(); // start-up loads the month and meets the same table
        EXPECT_NO_THROW(c.act(w));
        ASSERT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
        // The engine's text: "no such column: ..." or "... has no column named ...".
        EXPECT_TRUE(errors.front().contains(QLatin1String("column"))) << errors.front().toStdString();
        EXPECT_EQ(errors.front(), ErrorBoxText(errors.front())); // in the box's final form
        EXPECT_TRUE(w.isVisible());
        Conn().close();
    }
}

TEST_F(ServicesTest, ErrorsPassedOverLeaveADebugLineWhenAskedFor)
{
    EXPECT_FALSE(lcErrors().isDebugEnabled()); // off unless switched on
    EXPECT_TRUE(lcErrors().isWarningEnabled());

    ProgramFolder folder(QStringLiteral("missing folder/plans.db"));
    QStringList errors;
    TFVostrel w(recording(folder.path(), errors, EncodeDate(2024, 3, 7)));
    errors.clear();

    static QStringList lines;
    lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("vostrel.errors.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type == QtDebugMsg && QLatin1String(context.category) == QLatin1String("vostrel.errors"))
                lines << text;
        });
    w.Timer3Timer(); // a tick without a database passes quietly
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    ASSERT_EQ(lines.size(), 1) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.front().startsWith(QLatin1String("database not reached:"))) << lines.front().toStdString();
    EXPECT_TRUE(lines.front().contains(QLatin1String("missing folder"))) << lines.front().toStdString();
}
