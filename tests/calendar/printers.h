#pragma once
// Readable failure output for the calendar types.

#include "calendar/lunar.h"

#include <ostream>

namespace vostrel {

inline void PrintTo(const LunarDate &d, std::ostream *os)
{
    *os << d.Year << '-' << d.Month << '-' << d.Day << (d.IsLeap ? " leap" : "");
}

} // namespace vostrel
