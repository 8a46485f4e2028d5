// Only a regular file within the size limit is read; a pipe, a device or a folder
// in its place answers at once instead of stalling the reader.
#include "platform/regularfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vostrel;
using Status = RegularFileRead::Status;

namespace {

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = (std::filesystem::temp_directory_path() / "regularfileXXXXXX").string();
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string path(const char *name) const { return m_dir + "/" + name; }
    std::string m_dir;
};

// Reads `path` on another thread. A read still waiting after a generous while is a
// read that blocked: a writer is then opened on the FIFO to let it go, and the
// answer says so, so that the fault fails the test instead of hanging it.
RegularFileRead readWithoutHanging(const std::string &path, std::size_t limit, bool &blocked)
{
    auto read = std::async(std::launch::async, [&] { return ReadRegularFile(path, limit); });
    blocked = read.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
    if (blocked) {
        const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return read.get();
}

TEST_F(RegularFileTest, WhatIsReadAndWhatIsRefused)
{
    constexpr std::size_t kLimit = 64;
    std::ofstream(path("small")) << "2099-01-01 休 元旦\n";
    std::ofstream(path("exact")) << std::string(kLimit, 'x');
    std::ofstream(path("large")) << std::string(kLimit + 1, 'x');
    std::ofstream(path("empty"));
    ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", path("zero").c_str()), 0);
    ASSERT_EQ(symlink(path("small").c_str(), path("link").c_str()), 0);

    struct Row { const char *name; Status status; std::size_t size; };
    const Row rows[] = {
        {"small", Status::Read, 22},
        {"exact", Status::Read, kLimit},
        {"large", Status::TooLarge, 0},
        {"empty", Status::Read, 0},
        {"link", Status::Read, 22}, // a link to a regular file is that file
        {"absent", Status::Missing, 0},
        {"absent/below", Status::Missing, 0},
        {"small/below", Status::Missing, 0}, // a file where a folder should be
        {"folder", Status::NotRegular, 0},
        {"fifo", Status::NotRegular, 0},
        {"zero", Status::NotRegular, 0}, // endless bytes
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        bool blocked = false;
        const RegularFileRead got = readWithoutHanging(path(r.name), kLimit, blocked);
        EXPECT_FALSE(blocked);
        EXPECT_EQ(int(got.status), int(r.status));
        EXPECT_EQ(got.text.size(), r.size);
    }
    EXPECT_EQ(ReadRegularFile(path("small"), kLimit).text, "2099-01-01 休 元旦\n");
}

} // namespace
