#pragma once

// Hosts and fixed texts of the web addresses the program opens. Kept in one place so
// that the text table's publisher address and the web links cannot drift apart.
// Every host is a reserved example name: the program must not send its users to
// somebody else's site. Qt-free, beside the text table at the bottom of the layers.

namespace vostrel {

inline constexpr char kPublisherHost[] = "vostrel.example.org";

// The web-chat service, the publisher's number there and the label the chat page
// shows for the visitor's site (UTF-8; percent-encoded when put into an address).
inline constexpr char kChatHost[] = "chat.example.org";
inline constexpr char kChatNumber[] = "1900001";
inline constexpr char kChatSiteLabel[] = "Vostrel 日历";

// The publisher's site name, the fixed text of the main window's link label.
inline constexpr char kPublisherSiteName[] = "Vostrel Web";

} // namespace vostrel
