#pragma once
// A main window started for real (offscreen) in a private program folder: its own
// settings file, session configuration, dbset.ini and embedded database, with today
// fixed by the test.

#include "app/cellnodes.h"
#include "app/celltree.h"
#include "app/monthview.h"
#include "app/tfvostrel.h"
#include "forms/errorbox.h"
#include "forms/services.h"
#include "settings/dateformats.h"
#include "settings/registry.h"
#include "storage/databasefile.h"
#include "storage/plans.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace vostrel::test {

class MonthFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("settings.ini")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        // The user's data folder (holidays.txt) is the test's own, empty unless a test
        // writes there.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        m_services.programFolder = m_dir.path();
        m_services.errorBox = [this](const QString &text) { m_errors << text; };
        m_services.today = [this] { return m_today; };
        setToday(2024, 3, 7);
        SetLongTimeFormat(QStringLiteral("HH:mm:ss"));
    }
    void TearDown() override
    {
        m_window.reset();
    }

    void setToday(int year, int month, int day)
    {
        m_today = EncodeDate(year, month, day) + 0.5; // noon: the time of day plays no part
    }

    // dbset.ini naming an embedded database file (a path inside the folder). The
    // file is made empty, as a first start makes it, when its folder is there.
    void writeIni(int textBase, const QString &dbFile = QStringLiteral("plans.db"))
    {
        const QString db = m_dir.filePath(dbFile);
        if (QFileInfo(db).absoluteDir().exists())
            ASSERT_TRUE(CreateDatabaseFile(db));
        QFile f(m_dir.filePath(QStringLiteral("dbset.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream out(&f);
        out << "[DATABASE SERVER]\nDBType=3\n[Language]\nLType=" << textBase
            << "\n[Access]\nFileName=" << dbFile << "\n";
    }

    TFVostrel &start()
    {
        m_window = std::make_unique<TFVostrel>(m_services);
        return *m_window;
    }

    // A window of the given width showing the month of `date` again from scratch.
    void showMonth(int width, DayNumber date)
    {
        m_window->resize(width, 400);
        m_window->RebuildMonth(date);
    }

    static PlanRecord plan(int year, int month, int day, const QString &title, int status,
                           int priority = 1, int hour = 9, int minute = 0)
    {
        PlanRecord r;
        r.Title = title;
        r.BeginDate = EncodeDate(year, month, day) + EncodeTime(hour, minute);
        r.TheYear = year;
        r.TheMonth = month;
        r.TheDay = day;
        r.Status = status;
        r.priority = priority;
        return r;
    }

    QTreeWidgetItem *dayNode(int cell) const { return m_window->cellTree(cell)->topLevelItem(0); }
    QString caption(int cell) const
    {
        QTreeWidgetItem *n = dayNode(cell);
        return n ? n->text(0) : QStringLiteral("<none>");
    }
    // Texts of the entries under a cell's day node, top to bottom.
    QStringList entries(int cell) const
    {
        QStringList texts;
        if (QTreeWidgetItem *day = dayNode(cell)) {
            for (int i = 0; i < day->childCount(); ++i)
                texts << day->child(i)->text(0);
        }
        return texts;
    }

    QTemporaryDir m_dir;
    QStringList m_errors;
    DayNumber m_today = 0;
    Services m_services;
    std::unique_ptr<TFVostrel> m_window;
};

} // namespace vostrel::test
