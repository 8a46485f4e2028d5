// The addresses of the web links, and what outside text can and cannot do to them.
#include "i18n/texttable.h"
#include "i18n/webhosts.h"
#include "web/weblinks.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace vostrel;

namespace {

const std::string kHost = kPublisherHost;

} // namespace

TEST(WebLinks, PublisherPageOfEachLanguage)
{
    const std::string page = "http://" + kHost + "/include/soft.asp?ProductID=19&name=vostrel&l=";
    EXPECT_EQ(PublisherPageAddress(kTextBaseSimplifiedChinese).toStdString(), page + "cn");
    EXPECT_EQ(PublisherPageAddress(kTextBaseEnglish).toStdString(), page + "en");
    EXPECT_EQ(PublisherPageAddress(kTextBaseTraditionalChinese).toStdString(), page + "tw");
    EXPECT_EQ(PublisherPageAddress(kTextBaseJapanese).toStdString(), page + "jp");
    // A language with no text 27 falls back to the bare site.
    EXPECT_EQ(PublisherPageAddress(50000).toStdString(), "http://" + kHost);
}

struct SearchCase {
    const char *text;
    const char *query; // what follows "q=" in the address
};

// Percent-encoding is RFC 3986 section 2.1 over the UTF-8 bytes; everything but the
// unreserved characters (section 2.3) is escaped.
// clang-format off
const SearchCase kSearchCases[] = {
    {"",                          ""},
    {"lunch & talk #2 at 50%",    "lunch%20%26%20talk%20%232%20at%2050%25"},
    {"x=1&q=2",                   "x%3D1%26q%3D2"},
    {"开会 中文",                 "%E5%BC%80%E4%BC%9A%20%E4%B8%AD%E6%96%87"},
    {" padded\r",                 "%20padded%0D"},
    {"a+b/c?d",                   "a%2Bb%2Fc%3Fd"},
    {"re_v-1.2~",                 "re_v-1.2~"},
};
// clang-format on

TEST(WebLinks, SearchTextStaysOneQueryValue)
{
    const std::string prefix = "https://duckduckgo.com/?q=";
    EXPECT_EQ(std::string(kDefaultSearchAddress), prefix);
    for (const SearchCase &c : kSearchCases) {
        SCOPED_TRACE(c.text);
        const QString address = WebSearchAddress(QString::fromLatin1(kDefaultSearchAddress), QString::fromUtf8(c.text));
        EXPECT_EQ(address.toStdString(), prefix + c.query);

        const QUrl url = AddressUrl(address);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), address);
        EXPECT_FALSE(url.hasFragment());
        const QUrlQuery query(url);
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(query.queryItems().size(), 1);
        // A browser reads the whole text back as the one value of q.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).toStdString(), c.text);
    }
}

TEST(WebLinks, ChatAddressCarriesTheEncodedSiteLabel)
{
    const QString address = WebChatAddress();
    EXPECT_EQ(address.toStdString(), std::string("http://") + kChatHost + "/msgrd?V=1&Uin=" + kChatNumber
                                         + "&Site=Vostrel%20%E6%97%A5%E5%8E%86&Menu=yes");
    const QUrlQuery query(AddressUrl(address));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Site"), QUrl::FullyDecoded), QString::fromUtf8(kChatSiteLabel));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Menu")), QStringLiteral("yes"));
}
