#include "platform/regular_file.h"

#include "platform/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelix {

namespace {

FileRead ReadOpened(int fd, size_t expectedSize, size_t maxBytes) {
    // The size is only a hint: the file may grow while it is read, and some files (under /proc)
    // say 0 and still hold bytes. The limit holds whatever the file does.
    std::string bytes;
    bytes.resize(expectedSize);
    size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes)
                return {std::nullopt, FileError::TooLarge};
            bytes.resize(std::min<size_t>(bytes.size() + std::max<size_t>(bytes.size(), 65536), maxBytes + 1));
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {std::nullopt, FileError::Unreadable};
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes)
        return {std::nullopt, FileError::TooLarge};
    bytes.resize(done);
    return {std::move(bytes), FileError::None};
}

} // namespace

FileError FileErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: // a component of the path is a file: nothing of that name can exist
    case ENAMETOOLONG:
        return FileError::Missing;
    case EISDIR:
        return FileError::NotAFile;
    default:
        return FileError::Unreadable;
    }
}

FileRead ReadRegularFile(const std::string& host, size_t maxBytes) {
    FileError error = FileError::Missing;
    // Looked at before it is opened, so a device or a named pipe is never opened at all; the file
    // opened is then checked to be the one looked at, in case it was replaced in between.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat seen {};
        if (::stat(host.c_str(), &seen) != 0)
            return {std::nullopt, FileErrorFromErrno(errno)};
        if (!S_ISREG(seen.st_mode))
            return {std::nullopt, FileError::NotAFile};
        if (static_cast<uint64_t>(seen.st_size) > maxBytes)
            return {std::nullopt, FileError::TooLarge};
        UniqueFd fd(::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!fd) {
            error = FileErrorFromErrno(errno);
            if (error == FileError::Missing)
                continue; // removed since we looked: look again
            return {std::nullopt, error};
        }
        struct stat opened {};
        if (::fstat(fd.Get(), &opened) != 0)
            return {std::nullopt, FileError::Unreadable};
        if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
            error = FileError::Unreadable;
            continue;
        }
        return ReadOpened(fd.Get(), static_cast<size_t>(opened.st_size), maxBytes);
    }
    return {std::nullopt, error};
}

} // namespace quelix
