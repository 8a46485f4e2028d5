/*
 * Builds the program's web addresses as strings from the host constants and the text table,
 * percent-encoding any outside text placed in a query. AddressUrl then parses such a string
 * strictly into a QUrl.
 */
#include "web/weblinks.h"

#include "i18n/texttable.h"
#include "i18n/webhosts.h"

namespace vostrel {

namespace {

// Everything but the unreserved characters is escaped, so the text stays one query
// value whatever it holds.
QString QueryValue(const QString &text)
{
    // For example, "a b&c" becomes "a%20b%26c". Non-ASCII characters are encoded from their UTF-8
    // bytes.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString PublisherSiteRoot()
{
    return QStringLiteral("http://") + QString::fromLatin1(kPublisherHost);
}

QString PublisherPageAddress(int textBase)
{
    const QString page = QString::fromStdString(Text(textBase, TextId::PublisherPage));
    return page.isEmpty() ? PublisherSiteRoot() : page;
}

QString WebSearchAddress(const QString &searchPage, const QString &text)
{
    return searchPage + QueryValue(text);
}

QString WebChatAddress()
{
    return QStringLiteral("http://") + QString::fromLatin1(kChatHost)
        + QStringLiteral("/msgrd?V=1&Uin=") + QString::fromLatin1(kChatNumber)
        + QStringLiteral("&Site=") + QueryValue(QString::fromUtf8(kChatSiteLabel))
        + QStringLiteral("&Menu=yes");
}

QUrl AddressUrl(const QString &address)
{
    // StrictMode rejects malformed percent sequences, so a bad address gives an invalid QUrl
    // rather than a guessed one.
    return QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
}

} // namespace vostrel
