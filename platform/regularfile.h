#pragma once
// Reading a small file the user keeps beside the program's data (a schedule of days
// off, a configuration) so that no file can stall or swamp the program: only a
// regular file is read, never a pipe, a device or a socket that could block the
// open or the read for ever or deliver endless bytes, and never more than a given
// size.

#include <cstddef>
#include <string>

namespace vostrel {

struct RegularFileRead {
    enum class Status {
        Read,       // `text` holds the whole file
        Missing,    // no such file (or a folder on its path is missing)
        NotRegular, // a folder, a pipe, a device or a socket: not opened for reading
        TooLarge,   // larger than the limit: not read
        Failed,     // could not be opened or read; `error` says why
    };
    Status status = Status::Failed;
    std::string text;
    std::string error; // the system's word for a failure, else empty
};

// Reads the file at `path` whole when it is a regular file of at most `maxBytes`.
// The open does not wait for a writer (a FIFO answers NotRegular at once), and a
// file that grows while it is read is cut off at maxBytes + 1 and answers TooLarge.
RegularFileRead ReadRegularFile(const std::string &path, std::size_t maxBytes);

} // namespace vostrel
