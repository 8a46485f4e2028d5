// Which programs open a kind of file, in a private tree of XDG folders: desktop
// entries, association lists and a folder of programs standing in for PATH.
#include "platform/desktopapps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace vostrel;

namespace {

const QString kSheet = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

struct File {
    const char *path;    // under the tree; @BIN@ in the text is the programs' folder
    const char *text;
};

struct Case {
    const char *what;
    std::vector<File> files;
    QStringList expected;
};

// A spreadsheet program's entry, as a package installs it.
constexpr char kCalc[] = "[Desktop Entry]\nType=Application\nName=Calc\nExec=calc %U\n"
                         "MimeType=text/csv;application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n";

class DesktopApps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *folder : {"home/config", "home/data/applications", "sys/config", "sys/data/applications", "bin"})
            ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QLatin1String(folder))));
        // Two installed programs.
        for (const char *program : {"calc", "viewer"}) {
            QFile f(m_dir.filePath(QStringLiteral("bin/") + QLatin1String(program)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        set("XDG_CONFIG_HOME", "home/config");
        set("XDG_DATA_HOME", "home/data");
        set("XDG_CONFIG_DIRS", "sys/config");
        // The MIME database stays reachable (without it every file is a stream of
        // bytes); the system's programs do not.
        const QString mime = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                    QStandardPaths::LocateDirectory);
        ASSERT_FALSE(mime.isEmpty());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("types"))));
        ASSERT_TRUE(QFile::link(mime, m_dir.filePath(QStringLiteral("types/mime"))));
        m_saved.emplace_back("XDG_DATA_DIRS", qgetenv("XDG_DATA_DIRS"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("sys/data")) + u':'
                                                   + m_dir.filePath(QStringLiteral("types"))));
        set("PATH", "bin");
        qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
    }

    void set(const char *variable, const char *folder)
    {
        m_saved.emplace_back(variable, qgetenv(variable));
        qputenv(variable, QFile::encodeName(m_dir.filePath(QLatin1String(folder))));
    }

    void TearDown() override
    {
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void write(const File &file)
    {
        const QString path = m_dir.filePath(QLatin1String(file.path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString::fromUtf8(file.text).replace(QStringLiteral("@BIN@"), m_dir.filePath(QStringLiteral("bin"))).toUtf8());
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

} // namespace

TEST_F(DesktopApps, EntriesAndListsDecideWhichProgramsOpenAType)
{
    const Case cases[] = {
        {"nothing installed", {}, {}},
        {"an entry that names the type", {{"sys/data/applications/calc.desktop", kCalc}}, {"calc.desktop"}},
        {"its program is not installed",
         {{"sys/data/applications/calc.desktop", "[Desktop Entry]\nType=Application\nExec=nocalc %U\nMimeType="
                                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n"}},
         {}},
        {"the program by its full path, quoted",
         {{"sys/data/applications/calc.desktop", "[Desktop Entry]\nExec=\"@BIN@/calc\" %f\nMimeType="
                                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\n"}},
         {"calc.desktop"}},
        {"TryExec names a missing program",
         {{"sys/data/applications/calc.desktop", "[Desktop Entry]\nTryExec=nocalc\nExec=calc\nMimeType="
                                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n"}},
         {}},
        {"a hidden entry",
         {{"sys/data/applications/calc.desktop", "[Desktop Entry]\nHidden=true\nExec=calc\nMimeType="
                                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n"}},
         {}},
        {"a link, not an application",
         {{"sys/data/applications/calc.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org\nExec=calc\n"
                                                 "MimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n"}},
         {}},
        {"an entry for other types only",
         {{"sys/data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer\nMimeType=text/plain;text/csv;\n"}},
         {}},
        {"the user's entry hides the system's",
         {{"sys/data/applications/calc.desktop", kCalc},
          {"home/data/applications/calc.desktop", "[Desktop Entry]\nHidden=true\n"}},
         {}},
        {"an entry in a vendor folder", {{"sys/data/applications/office/calc.desktop", kCalc}}, {"office-calc.desktop"}},
        {"removed by the user's list",
         {{"sys/data/applications/calc.desktop", kCalc},
          {"home/config/mimeapps.list", "[Removed Associations]\napplication/vnd.openxmlformats-officedocument."
                                        "spreadsheetml.sheet=calc.desktop;\n"}},
         {}},
        {"removed by the desktop's own list",
         {{"sys/data/applications/calc.desktop", kCalc},
          {"sys/config/test-mimeapps.list", "[Removed Associations]\napplication/vnd.openxmlformats-officedocument."
                                            "spreadsheetml.sheet=calc.desktop\n"}},
         {}},
        {"removed by the system, added back by the user",
         {{"sys/data/applications/calc.desktop", kCalc},
          {"sys/data/applications/mimeapps.list", "[Removed Associations]\napplication/vnd.openxmlformats-"
                                                  "officedocument.spreadsheetml.sheet=calc.desktop;\n"},
          {"home/config/mimeapps.list", "[Added Associations]\napplication/vnd.openxmlformats-officedocument."
                                        "spreadsheetml.sheet=calc.desktop;\n"}},
         {"calc.desktop"}},
        {"added to an entry that does not name the type",
         {{"sys/data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n"},
          {"home/config/mimeapps.list", "[Added Associations]\napplication/vnd.openxmlformats-officedocument."
                                        "spreadsheetml.sheet=viewer.desktop;\n"}},
         {"viewer.desktop"}},
        {"a default that is not installed",
         {{"home/config/mimeapps.list", "[Default Applications]\napplication/vnd.openxmlformats-officedocument."
                                        "spreadsheetml.sheet=gone.desktop\n"}},
         {}},
        {"the default comes first",
         {{"sys/data/applications/calc.desktop", kCalc},
          {"sys/data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\n"},
          {"home/config/mimeapps.list", "# chosen by hand\n[Default Applications]\napplication/vnd.openxmlformats-"
                                        "officedocument.spreadsheetml.sheet=viewer.desktop;\n"}},
         {"viewer.desktop", "calc.desktop"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *folder : {"home", "sys"}) {
            QDir(m_dir.filePath(QLatin1String(folder))).removeRecursively();
            QDir().mkpath(m_dir.filePath(QLatin1String(folder)));
        }
        for (const File &f : c.files)
            write(f);
        EXPECT_EQ(DesktopApplicationsFor(kSheet), c.expected) << DesktopApplicationsFor(kSheet).join(u',').toStdString();
    }
}

TEST_F(DesktopApps, AFileIsJudgedByItsType)
{
    // The beginning of a zip archive, named as a workbook.
    const QString book = m_dir.filePath(QStringLiteral("task-list.xlsx"));
    write({"task-list.xlsx", "PK\x03\x04"});
    EXPECT_FALSE(DesktopOpensFile(book));
    write({"sys/data/applications/viewer.desktop", "[Desktop Entry]\nExec=viewer %f\nMimeType=text/plain;\n"});
    EXPECT_FALSE(DesktopOpensFile(book));
    write({"sys/data/applications/calc.desktop", kCalc});
    EXPECT_TRUE(DesktopOpensFile(book));
    // A text file opens with the viewer.
    write({"notes.txt", "plain words\n"});
    EXPECT_TRUE(DesktopOpensFile(m_dir.filePath(QStringLiteral("notes.txt"))));
}
