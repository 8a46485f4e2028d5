#include "settings/apperror.h"
#include "settings/registry.h"
#include "settings/settingkeys.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/settings/qtprint.h"

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

class SettingKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", QFile::encodeName(m_dir.filePath(QStringLiteral("s.ini"))));
    }
    void TearDown() override { qunsetenv("VOSTREL_SETTINGS"); }

    void writeFile(const QByteArray &text)
    {
        QFile f(m_dir.filePath(QStringLiteral("s.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingKeys, FirstStartGivesEveryDefault)
{
    EXPECT_TRUE(keys::UnShow.read());
    EXPECT_TRUE(keys::WindowShow.read());
    EXPECT_FALSE(keys::AlphaBlend.read());
    EXPECT_FALSE(keys::TransparentColor.read());
    EXPECT_FALSE(keys::AllScreen.read());
    EXPECT_EQ(keys::AlphaBlendValue.read(), 100);
    EXPECT_EQ(keys::Width.read(), 317);
    EXPECT_EQ(keys::Height.read(), 291);
    EXPECT_EQ(keys::Face.read(), QStringLiteral("girl.JPG"));
    EXPECT_EQ(keys::FormColor.read(), 0xFF8000u);
    EXPECT_EQ(keys::OverColor.read(), 0xFFFFFFu);
    EXPECT_EQ(keys::DoingColor.read(), 0x00FFFFu);
    EXPECT_EQ(keys::WaitColor.read(), 0x0000FFu);
    EXPECT_EQ(keys::WeekColor.read(), 0x0000FFu);
    EXPECT_EQ(keys::OtherColor.read(), 0xFFFFFFu);
    QFont f(QStringLiteral("Keep"), 13);
    keys::FormFont.read(f);
    EXPECT_EQ(f.family(), QStringLiteral("Keep"));
    EXPECT_EQ(f.pointSize(), 13);
    // Reading created nothing.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("s.ini"))));
}

TEST_F(SettingKeys, FlagsCompareWholeTexts)
{
    struct Row {
        const char *text;
        bool defaultOnFlag; // "UnShow": off only for exactly "0"
        bool defaultOffFlag; // "AlphaBlend": on only for exactly "1"
    };
    const Row rows[] = {
        {"1", true, true},   {"0", false, false}, {"yes", true, false},
        {" 1", true, false}, {"0 ", true, false}, {"", true, false},
    };
    for (const Row &row : rows) {
        RegWriteString(QStringLiteral("UnShow"), QLatin1String(row.text));
        RegWriteString(QStringLiteral("AlphaBlend"), QLatin1String(row.text));
        EXPECT_EQ(keys::UnShow.read(), row.defaultOnFlag) << '"' << row.text << '"';
        EXPECT_EQ(keys::AlphaBlend.read(), row.defaultOffFlag) << '"' << row.text << '"';
    }
    keys::WindowShow.write(false);
    EXPECT_EQ(RegReadString(QStringLiteral("WindowShow")), QStringLiteral("0"));
    keys::AllScreen.write(true);
    EXPECT_EQ(RegReadString(QStringLiteral("AllScreen")), QStringLiteral("1"));
}

TEST_F(SettingKeys, WrittenValuesReadBack)
{
    keys::Width.write(640);
    keys::OverColor.write(clRed);
    keys::FormColor.write(0x123456);
    QFont font(QStringLiteral("微软雅黑"), 11);
    font.setUnderline(true);
    keys::FormFont.write(font);
    keys::Face.write(QStringLiteral("夏天, 海边.jpg"));

    EXPECT_EQ(keys::Width.read(), 640);
    EXPECT_EQ(RegReadString(QStringLiteral("OverColor")), QStringLiteral("clRed"));
    EXPECT_EQ(RegReadString(QStringLiteral("FormColor")), QStringLiteral("$00123456"));
    EXPECT_EQ(keys::FormColor.read(), 0x123456u);
    EXPECT_EQ(RegReadString(QStringLiteral("FormFont")), QStringLiteral("\"微软雅黑\", 11, [@]"));
    QFont back;
    keys::FormFont.read(back);
    EXPECT_EQ(back.family(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(back.pointSize(), 11);
    EXPECT_TRUE(back.underline());
    EXPECT_EQ(keys::Face.read(), QStringLiteral("夏天, 海边.jpg"));
}

TEST_F(SettingKeys, BadNumbersAndColoursAreConversionErrors)
{
    RegWriteString(QStringLiteral("Width"), QStringLiteral("wide"));
    RegWriteString(QStringLiteral("WaitColor"), QStringLiteral("xyz"));
    try {
        keys::Width.read();
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'wide' is not a valid integer value"));
    }
    try {
        keys::WaitColor.read();
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'xyz' is not a valid integer value"));
    }
    RegWriteString(QStringLiteral("WaitColor"), QStringLiteral("clred"));
    EXPECT_EQ(keys::WaitColor.read(), clRed);
}

TEST_F(SettingKeys, ValueOfAnotherTypeIsAnError)
{
    writeFile("[Software\\vostrel]\nHeight=dword:00000123\nFormColor=hex:01,02\n");
    try {
        keys::Height.read();
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid data type for 'Height'"));
    }
    EXPECT_THROW(keys::FormColor.read(), AppError);
    EXPECT_EQ(keys::Width.read(), 317);
}

TEST_F(SettingKeys, FontSettingThatDoesNotParseIsPartial)
{
    RegWriteString(QStringLiteral("FormFont"), QStringLiteral("\"Arial\", big, [~]"));
    QFont f(QStringLiteral("Times"), 20);
    keys::FormFont.read(f);
    EXPECT_EQ(f.family(), QStringLiteral("Arial"));
    EXPECT_EQ(f.pointSize(), 20);
    EXPECT_FALSE(f.bold());
}

TEST_F(SettingKeys, FaceIsCutAt255BytesOnACharacterBoundary)
{
    // 100 three-byte characters: 85 of them fill 255 bytes.
    RegWriteString(QStringLiteral("Face"), QString(100, QChar(0x56FE)));
    EXPECT_EQ(keys::Face.read(), QString(85, QChar(0x56FE)));
    EXPECT_EQ(TruncateUtf8(QStringLiteral("ab\U0001F600"), 5), QStringLiteral("ab"));
    EXPECT_EQ(TruncateUtf8(QStringLiteral("ab\U0001F600"), 6), QStringLiteral("ab\U0001F600"));
}
