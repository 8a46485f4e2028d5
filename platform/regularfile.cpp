#include "platform/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vostrel {

namespace {

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

RegularFileRead failure(RegularFileRead::Status status, int error = 0)
{
    RegularFileRead r;
    r.status = status;
    if (error != 0)
        r.error = std::strerror(error);
    return r;
}

} // namespace

RegularFileRead ReadRegularFile(const std::string &path, std::size_t maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. It
    // changes nothing for a regular file, which is all that is read below.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return failure(RegularFileRead::Status::Missing);
        return failure(RegularFileRead::Status::Failed, error);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return failure(RegularFileRead::Status::Failed, errno);
    if (!S_ISREG(info.st_mode))
        return failure(RegularFileRead::Status::NotRegular);
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return failure(RegularFileRead::Status::TooLarge);

    RegularFileRead r;
    r.text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew beyond it.
        if (filled == r.text.size()) {
            if (r.text.size() > maxBytes)
                return failure(RegularFileRead::Status::TooLarge);
            r.text.resize(std::min(maxBytes + 1, r.text.size() + 4096));
        }
        const ssize_t n = ::read(file.fd, &r.text[filled], r.text.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failure(RegularFileRead::Status::Failed, errno);
        }
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    r.text.resize(filled);
    r.status = RegularFileRead::Status::Read;
    return r;
}

} // namespace vostrel
