// The link labels of the main window, clicked for real on an offscreen window.
#include "app/tfvostrel.h"
#include "forms/errorbox.h"
#include "i18n/texttable.h"
#include "i18n/webhosts.h"
#include "settings/settingkeys.h"
#include "storage/storagepaths.h"
#include "web/openurl.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vostrel;

namespace {

// Fixture that points settings, config and data at a fresh temporary folder and uses it as the
// program folder, swallows error boxes, records each opened address instead of starting a browser,
// and only then builds and shows the main window.
class WebLabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("VOSTREL_SETTINGS", m_dir.filePath(QStringLiteral("vostrel.ini")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        SetExecutableDirOverride(m_dir.path());
        // A program folder of its own, and the session start entry kept out of the
        // user's configuration.
        SetExecutableDirOverride(m_dir.path());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        // Any error report during the tests goes to a handler that discards the text.
        SetErrorBoxHandler([](const QString &) {});
        m_previous = SetUrlOpener([this](const QUrl &url) {
            // Stored fully encoded so the tests compare the exact percent escapes a browser would
            // receive.
            m_opened << url.toString(QUrl::FullyEncoded);
            return false; // no browser: nothing else may happen
        });
        m_window = std::make_unique<TFVostrel>();
        m_window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the recording opener and the silent error handler are still
        // installed; then the previous opener and the defaults come back.
        m_window.reset();
        SetUrlOpener(m_previous);
        SetErrorBoxHandler(nullptr);
        SetExecutableDirOverride(QString());
    }

    QTemporaryDir m_dir;
    UrlOpener m_previous;
    QStringList m_opened;
    std::unique_ptr<TFVostrel> m_window;
};

} // namespace

// Each TextBase picks the language code at the end of the publisher address; takeLast empties the
// list again each round, which lets the right click below show that it opens nothing.
TEST_F(WebLabelsTest, Label1OpensThePublisherPageOfTheLanguage)
{
    EXPECT_EQ(m_window->Label1->text(), QString::fromUtf8(kPublisherSiteName));
    const std::pair<int, const char *> rows[] = {
        {kTextBaseSimplifiedChinese, "cn"},
        {kTextBaseEnglish, "en"},
        {kTextBaseTraditionalChinese, "tw"},
        {kTextBaseJapanese, "jp"},
    };
    for (const auto &[textBase, code] : rows) {
        m_window->TextBase = textBase;
        QTest::mouseClick(m_window->Label1, Qt::LeftButton);
        ASSERT_FALSE(m_opened.isEmpty());
        EXPECT_EQ(m_opened.takeLast().toStdString(), std::string("http://") + kPublisherHost
                      + "/include/soft.asp?ProductID=19&name=vostrel&l=" + code);
    }
    QTest::mouseClick(m_window->Label1, Qt::RightButton);
    EXPECT_TRUE(m_opened.isEmpty());
}

// Leading blanks and the trailing carriage return are trimmed; inner blanks become %20, & becomes
// %26 and # becomes %23, so neither can end the query value.
TEST_F(WebLabelsTest, Label2SearchesForItsTrimmedTextEncoded)
{
    // The default search page: https, the text as the one query value.
    const std::string prefix = "https://duckduckgo.com/?q=";
    m_window->Label2->setText(QString::fromUtf8("  买 票 & 行李 #3\r"));
    QTest::mouseClick(m_window->Label2, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(m_opened.size(), 1);
    // 买 E4 B9 B0, 票 E7 A5 A8, 行 E8 A1 8C, 李 E6 9D 8E in UTF-8.
    EXPECT_EQ(m_opened.takeFirst().toStdString(),
              prefix + "%E4%B9%B0%20%E7%A5%A8%20%26%20%E8%A1%8C%E6%9D%8E%20%233");

    // Empty text, through Label2Click directly, still opens the search page with an empty q value.
    m_window->Label2->setText(QString());
    m_window->Label2Click();
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.takeFirst().toStdString(), prefix);
}

// The setting is written before each click and the text is appended to it as is, so an address
// with its own query items keeps them and gains the encoded text at the end.
TEST_F(WebLabelsTest, Label2UsesTheSearchAddressSetting)
{
    struct Row {
        const char *setting, *expected;
    };
    const Row rows[] = {
        {"https://www.bing.com/search?q=", "https://www.bing.com/search?q=a%26b%20c"},
        {"https://search.example.org/find?lang=en&text=", "https://search.example.org/find?lang=en&text=a%26b%20c"},
        // Empty reads as the default.
        {"", "https://duckduckgo.com/?q=a%26b%20c"},
    };
    m_window->Label2->setText(QStringLiteral(" a&b c "));
    for (const Row &r : rows) {
        keys::SearchAddress.write(QString::fromUtf8(r.setting));
        m_window->Label2Click();
        ASSERT_EQ(m_opened.size(), 1) << r.setting;
        EXPECT_EQ(m_opened.takeFirst().toStdString(), r.expected);
    }
}

// With no text the label opens nothing; with text 31 of the simplified Chinese table it opens the
// chat address built from the chat host and number.
TEST_F(WebLabelsTest, ChatLabelWorksOnlyWithItsText)
{
    m_window->lQQ->setText(QString());
    QTest::mouseClick(m_window->lQQ, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(m_opened.isEmpty());

    m_window->lQQ->setText(QString::fromStdString(Text(kTextBaseSimplifiedChinese, 31)));
    QTest::mouseClick(m_window->lQQ, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.front().toStdString(), std::string("http://") + kChatHost + "/msgrd?V=1&Uin=" + kChatNumber
                                                  + "&Site=Vostrel%20%E6%97%A5%E5%8E%86&Menu=yes");
}
