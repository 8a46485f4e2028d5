#pragma once

// Hosts of the web addresses the program opens. Kept in one place so that the text
// table's publisher address and the web links cannot drift apart. Qt-free.

namespace vostrel {

inline constexpr char kPublisherHost[] = "vostrel.example.org";

} // namespace vostrel
