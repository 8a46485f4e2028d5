#include "platform/memorytrim.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vostrel {

void ReleaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0); // the result only says whether anything was released
#endif
}

bool IsReleasableFontMapping(const std::string &permissions, const std::string &path)
{
    if (permissions.size() < 4 || permissions[0] != 'r' || permissions[1] != '-' || permissions[2] != '-'
        || permissions[3] != 'p')
        return false;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/') == std::string::npos || path.rfind('/') > dot)
        return false;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char *known : {"ttf", "ttc", "otf", "otc", "pfb", "pfa", "woff", "woff2"}) {
        if (extension == known)
            return true;
    }
    return false;
}

std::size_t ReleaseFontFilePages()
{
    std::size_t released = 0;
#if defined(__linux__)
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // start-end perms offset dev inode path
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        if (!(fields >> range >> permissions >> offset >> device >> inode))
            continue;
        std::getline(fields >> std::ws, path);
        if (!IsReleasableFontMapping(permissions, path))
            continue;
        unsigned long long start = 0, end = 0;
        if (std::sscanf(range.c_str(), "%llx-%llx", &start, &end) != 2 || end <= start)
            continue;
        // Clean pages of a read-only private mapping: the next read maps them again
        // from the file, with the same bytes.
        if (madvise(reinterpret_cast<void *>(static_cast<std::uintptr_t>(start)), end - start, MADV_DONTNEED) == 0)
            released += end - start;
    }
#endif
    return released;
}

void TrimResidentMemory()
{
    ReleaseFreeMemory();
    ReleaseFontFilePages();
}

} // namespace vostrel
