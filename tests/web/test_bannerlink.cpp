/*
 * Checks that the banner address is built on the publisher host, and that only a left click on a
 * BannerLink hands that address to the URL opener.
 */
#include "web/bannerlink.h"

#include "i18n/webhosts.h"
#include "web/openurl.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vostrel;

TEST(BannerLink, AddressOfThePublisherBanner)
{
    EXPECT_EQ(BannerAddress().toStdString(), std::string("http://") + kPublisherHost + "/pro/htm.htm?ID=19");
}

TEST(BannerLink, ClickOpensTheBannerPage)
{
    QStringList opened;
    const UrlOpener previous = SetUrlOpener([&](const QUrl &url) {
        opened.append(url.toString());
        return false; // no browser: the click still has no other effect
    });
    BannerLink banner;
    banner.resize(388, 73);
    banner.show();
    QTest::mouseClick(&banner, Qt::RightButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(&banner, Qt::LeftButton);
    // Restored before the asserts, which would otherwise return early with the recorder still
    // installed.
    SetUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), BannerAddress());
}
