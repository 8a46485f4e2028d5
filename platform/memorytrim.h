#pragma once
// Giving memory back to the system: the heap's free pages at its top and in its
// arenas are returned, so an idle calendar that sits on the desktop all day keeps
// a small resident size.

namespace vostrel {

// Returns the allocator's free pages to the system; does nothing where the C
// library offers no way to do so.
void ReleaseFreeMemory();

} // namespace vostrel
