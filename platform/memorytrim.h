#pragma once
// Giving memory back to the system: the heap's free pages at its top and in its
// arenas are returned, and so are the pages of font files that the font engine has
// mapped whole, so an idle calendar that sits on the desktop all day keeps a small
// resident size.

#include <string>

namespace vostrel {

// Returns the allocator's free pages to the system; does nothing where the C
// library offers no way to do so.
void ReleaseFreeMemory();

// Unmaps the resident pages of font files mapped read-only and private, and returns
// how many bytes of mappings it released (0 where the system has no such mappings or
// no /proc). The files stay mapped: a glyph drawn later reads its page again from the
// system's file cache. The font engine maps a whole font file and the system maps
// 64 KiB around each page it reads, so a few dozen CJK glyphs leave megabytes of a
// font collection resident that nothing reads again once the glyphs are cached.
std::size_t ReleaseFontFilePages();

// Both of the above: what the calendar gives back when it trims its working set.
// Call from the thread that draws text, which is the one that maps font files.
void TrimResidentMemory();

// Whether a mapping of the given file may be released by ReleaseFontFilePages: a
// font file by its name, mapped readable but neither writable nor executable, and
// private (a written private page would be lost; a shared one is not ours alone).
bool IsReleasableFontMapping(const std::string &permissions, const std::string &path);

} // namespace vostrel
