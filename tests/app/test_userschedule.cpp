// The user's holidays.txt: what is taken from it, what the user is told about it,
// and that nothing in its place can stall start-up.
#include "app/userschedule.h"

#include "calendar/officialdays.h"
#include "i18n/texttable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vostrel;

namespace {

class UserScheduleTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("vostrel"))));
        m_path = OfficialScheduleFilePath();
        ResetOfficialSchedule();
    }
    void TearDown() override { ResetOfficialSchedule(); }

    void write(const QByteArray &text)
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
    }

    // Loads on another thread; a load still waiting after a generous while blocked
    // on a FIFO, which a writer then lets go, so the fault fails instead of hanging.
    QString loadWithoutHanging(int textBase, bool &blocked)
    {
        auto load = std::async(std::launch::async, [&] { return LoadUserOfficialSchedule(m_path, textBase); });
        blocked = load.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
        if (blocked) {
            const int writer = ::open(m_path.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        return load.get();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

constexpr int kZh = kTextBaseSimplifiedChinese, kEn = kTextBaseEnglish;

TEST_F(UserScheduleTest, TheFileLivesInTheDataFolder)
{
    EXPECT_EQ(m_path, m_dir.filePath(QStringLiteral("vostrel/holidays.txt")));
}

TEST_F(UserScheduleTest, AGoodFileIsTakenSilently)
{
    // Fields separated by ideographic spaces, as a Chinese input method types them.
    write("\xEF\xBB\xBF# 2099\n2099-01-01\u3000休\u3000元旦\n2099-01-02\u3000\u3000班 元旦\u3000\n");
    bool blocked = false;
    EXPECT_EQ(loadWithoutHanging(kZh, blocked), QString());
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 1, 1)).kind, OfficialDayKind::DayOff);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 1, 2)).kind, OfficialDayKind::WorkDay);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 1, 2)).holiday, "元旦");

    // The file gone, the built-in schedule alone again; nothing to say.
    QFile::remove(m_path);
    EXPECT_EQ(loadWithoutHanging(kZh, blocked), QString());
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 1, 1)).kind, OfficialDayKind::None);
    EXPECT_EQ(OfficialDayOf(EncodeDate(2026, 10, 10)).kind, OfficialDayKind::WorkDay);
}

TEST_F(UserScheduleTest, SkippedLinesAreNamedToTheUser)
{
    write("2099-01-01 休 元旦\n2099-13-01 休 元旦\n\n2099-01-02 假 元旦\n2099-01-03 休 元旦\n");
    struct Row { int textBase; QString message; };
    const QString file = QDir::toNativeSeparators(m_path);
    const Row rows[] = {
        {kZh, file + QStringLiteral(" 中以下各行无法读取，已跳过：第 2, 4 行")},
        {kEn, file + QStringLiteral(": these lines could not be read and were skipped: 2, 4")},
    };
    for (const Row &r : rows) {
        bool blocked = false;
        EXPECT_EQ(loadWithoutHanging(r.textBase, blocked), r.message);
        // The good lines around them still count.
        EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 1, 3)).kind, OfficialDayKind::DayOff);
    }

    // Many bad lines: the first ten are named, the rest counted.
    QByteArray many;
    for (int i = 0; i < 25; ++i)
        many += "bad\n";
    write(many);
    bool blocked = false;
    EXPECT_EQ(loadWithoutHanging(kEn, blocked),
              file + QStringLiteral(": these lines could not be read and were skipped: "
                                    "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, … (25)"));
}

TEST_F(UserScheduleTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const QString file = QDir::toNativeSeparators(m_path);
    const QByteArray local = m_path.toLocal8Bit();
    struct Row {
        const char *what;
        std::function<void()> make;
        QString message;
    };
    const Row rows[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(local.constData(), 0600), 0); },
         QStringLiteral("无法读取文件 ") + file},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(m_path)); }, QStringLiteral("无法读取文件 ") + file},
        {"a link to an endless device", [&] { ASSERT_EQ(symlink("/dev/zero", local.constData()), 0); },
         QStringLiteral("无法读取文件 ") + file},
        {"one byte over the limit",
         [&] {
             write("2099-01-01 休 元旦\n");
             ASSERT_EQ(::truncate(local.constData(), off_t(kMaxScheduleFileBytes) + 1), 0);
         },
         file + QStringLiteral(" 太大 (超过 1 MB)")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // A day from an earlier load, which a refused file must not keep.
        LoadOfficialSchedule("2099-06-01 休 测试\n");
        QFile::remove(m_path);
        QDir().rmdir(m_path);
        r.make();
        bool blocked = false;
        EXPECT_EQ(loadWithoutHanging(kZh, blocked), r.message);
        EXPECT_FALSE(blocked);
        EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 6, 1)).kind, OfficialDayKind::None);
        EXPECT_EQ(OfficialDayOf(EncodeDate(2026, 10, 10)).kind, OfficialDayKind::WorkDay);
    }
    QFile::remove(m_path);

    // At the limit the file is read.
    write(QByteArray("2099-01-01 休 元旦\n").leftJustified(int(kMaxScheduleFileBytes), '\n'));
    bool blocked = false;
    EXPECT_EQ(loadWithoutHanging(kZh, blocked), QString());
    EXPECT_EQ(OfficialDayOf(EncodeDate(2099, 1, 1)).kind, OfficialDayKind::DayOff);
}

TEST(OfficialDaysUnknownHint, YearsAndLanguages)
{
    qputenv("XDG_DATA_HOME", "/nonexistent/data");
    ResetOfficialSchedule();
    const QString file = QStringLiteral("/nonexistent/data/vostrel/holidays.txt");
    struct Row { int year, textBase; QString hint; };
    const Row rows[] = {
        {2027, kZh, QStringLiteral("2027年的官方放假安排尚未公布；公布后可写入 ") + file},
        {2027, kTextBaseTraditionalChinese, QStringLiteral("2027年的官方放假安排尚未公佈；公佈後可寫入 ") + file},
        {2100, kZh, QStringLiteral("2100年的官方放假安排尚未公布；公布后可写入 ") + file},
        {2027, kEn, QString()}, // no marks in English or Japanese, so nothing is missing
        {2027, kTextBaseJapanese, QString()},
        {2026, kZh, QString()},
        {2003, kZh, QString()}, // before the schedules begin
        {2101, kZh, QString()}, // beyond the years a file can give
    };
    for (const Row &r : rows)
        EXPECT_EQ(OfficialDaysUnknownHint(r.year, r.textBase), r.hint) << r.year << ' ' << r.textBase;
}

} // namespace
