// Giving back the pages of mapped font files: only clean pages of read-only private
// font mappings go, the bytes read afterwards are the file's, and a mapping that
// holds written pages keeps them.
#include "platform/memorytrim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace vostrel;

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kPages = 64;

// Resident kilobytes of the mapping that starts at the given address.
long residentKb(const void *start)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    const auto wanted = reinterpret_cast<std::uintptr_t>(start);
    while (std::getline(smaps, line)) {
        unsigned long long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2 && line.find(' ') > line.find('-')) {
            inside = from == wanted;
            continue;
        }
        if (inside && line.rfind("Rss:", 0) == 0)
            return std::strtol(line.c_str() + 4, nullptr, 10);
    }
    return -1;
}

struct FontFile {
    std::string path;
    int fd = -1;
    explicit FontFile(const char *name)
    {
        char folder[] = "/tmp/vostrel-fonttrim-XXXXXX";
        path = std::string(mkdtemp(folder)) + "/" + name;
        std::vector<unsigned char> bytes(kPage * kPages);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + i / kPage);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        fd = open(path.c_str(), O_RDONLY);
    }
    ~FontFile()
    {
        close(fd);
        std::remove(path.c_str());
        rmdir(path.substr(0, path.rfind('/')).c_str());
    }
};

unsigned sum(const unsigned char *p)
{
    unsigned s = 0;
    for (std::size_t i = 0; i < kPage * kPages; i += 97)
        s += p[i];
    return s;
}

} // namespace

TEST(FontPages, OnlyReadOnlyPrivateFontFilesAreReleasable)
{
    struct Case {
        const char *permissions;
        const char *path;
        bool releasable;
    };
    const Case cases[] = {
        {"r--p", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", true},
        {"r--p", "/usr/share/fonts/truetype/dejavu/DejaVuSans.TTF", true},
        {"r--p", "/home/u/.local/share/fonts/a.otf", true},
        {"r--s", "/usr/share/fonts/a.ttf", false}, // shared with others
        {"rw-p", "/usr/share/fonts/a.ttf", false}, // may hold written pages
        {"r-xp", "/usr/share/fonts/a.ttf", false},
        {"r--p", "/usr/lib/x86_64-linux-gnu/libfreetype.so.6.18.3", false},
        {"r--p", "/var/cache/fontconfig/x.cache-8", false},
        {"r--p", "/usr/share/fonts.ttf/readme", false}, // the extension is the folder's
        {"r--p", "[heap]", false},
        {"r--p", "", false},
        {"r-", "/usr/share/fonts/a.ttf", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsReleasableFontMapping(c.permissions, c.path), c.releasable) << c.permissions << ' ' << c.path;
}

TEST(FontPages, ReadPagesAreGivenBackAndReadAgainUnchanged)
{
    FontFile font("trim-test.ttf");
    ASSERT_GE(font.fd, 0) << font.path;
    auto *p = static_cast<const unsigned char *>(mmap(nullptr, kPage * kPages, PROT_READ, MAP_PRIVATE, font.fd, 0));
    ASSERT_NE(p, MAP_FAILED);
    const unsigned before = sum(p);
    ASSERT_GT(residentKb(p), 0);

    EXPECT_GE(ReleaseFontFilePages(), kPage * kPages);
    EXPECT_EQ(residentKb(p), 0);
    EXPECT_EQ(sum(p), before); // read again from the file
    munmap(const_cast<unsigned char *>(p), kPage * kPages);
}

TEST(FontPages, WrittenPrivatePagesAndOtherFilesStay)
{
    FontFile font("written.ttf");
    FontFile other("plans.db");
    ASSERT_GE(font.fd, 0);
    ASSERT_GE(other.fd, 0);
    // A writable private mapping of a font file, one page changed in memory only.
    auto *written = static_cast<unsigned char *>(
        mmap(nullptr, kPage * kPages, PROT_READ | PROT_WRITE, MAP_PRIVATE, font.fd, 0));
    auto *data = static_cast<const unsigned char *>(mmap(nullptr, kPage * kPages, PROT_READ, MAP_PRIVATE, other.fd, 0));
    ASSERT_NE(written, MAP_FAILED);
    ASSERT_NE(data, MAP_FAILED);
    std::memset(written + kPage, 0xAB, kPage);
    volatile unsigned readAll = sum(data);
    (void)readAll;
    const long dataResident = residentKb(data);
    ASSERT_GT(dataResident, 0);

    ReleaseFontFilePages();
    EXPECT_EQ(written[kPage], 0xAB);
    EXPECT_EQ(written[2 * kPage - 1], 0xAB);
    EXPECT_EQ(residentKb(data), dataResident);
    munmap(written, kPage * kPages);
    munmap(const_cast<unsigned char *>(data), kPage * kPages);
}
