#pragma once
// The web addresses the program opens: the publisher page, the web search of a plan's
// text and the web chat. Outside text goes into an address only percent-encoded as
// UTF-8, so blanks, "&", "#" or "%" in a plan's text cannot change the address.
// Addresses are opened through OpenUrl (openurl.h), which tests replace.

#include <QString>
#include <QUrl>

namespace vostrel {

// "http://" + the publisher host, no path.
QString PublisherSiteRoot();

// Text 27 of the language textBase, or the site root when that text is empty.
QString PublisherPageAddress(int textBase);

// The search page the program uses unless the user names another.
inline constexpr char kDefaultSearchAddress[] = "https://duckduckgo.com/?q=";

// The search address for a text: the search page's address, then the text
// percent-encoded, which goes in whole (the caller trims it).
QString WebSearchAddress(const QString &searchPage, const QString &text);

// The web-chat address with the publisher's number and site label.
QString WebChatAddress();

// An address built above as a URL, its percent-encoding kept as it is.
QUrl AddressUrl(const QString &address);

} // namespace vostrel
