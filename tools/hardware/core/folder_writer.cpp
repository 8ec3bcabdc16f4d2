/*
 * Replaces files in one folder whole: each Write goes to a temporary file in the same folder,
 * takes the old file's permission bits and is renamed over the target, so a failed write leaves
 * the old file as it was. The constructor lists the folder once into a lower-cased name map that
 * Exists and Write both consult, and Write adds each new name to it. Finish, called by the
 * destructor when the caller did not, syncs the folder's file system once.
 */
#include "tools/hardware/core/folder_writer.h"

#include "platform/text.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelix::hardware {

namespace {

// write may take fewer bytes than asked; the loop resends the rest and retries a call interrupted
// by a signal.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

} // namespace

FolderWriter::FolderWriter(std::string hostFolder) : folder_(std::move(hostFolder)) {
    if (!folder_.empty() && folder_.back() != '/')
        folder_ += '/';
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) {
        error_ = std::strerror(errno);
        return;
    }
    // When two names differ only in case, emplace keeps the first one read.
    while (const dirent* entry = ::readdir(dir))
        names_.emplace(LowerCase1252(entry->d_name), entry->d_name);
    ::closedir(dir);
    ready_ = true;
}

FolderWriter::~FolderWriter() {
    if (ready_ && !finished_)
        Finish();
}

bool FolderWriter::Exists(std::string_view name) const {
    return names_.count(LowerCase1252(name)) != 0;
}

bool FolderWriter::Write(std::string_view name, std::string_view bytes) {
    if (!ready_)
        return false;
    const std::string key = LowerCase1252(name);
    const auto found = names_.find(key);
    // An existing name keeps the folder's spelling, so "ABC.LED" on disk is replaced rather than
    // joined by a second "abc.led".
    const std::string target = folder_ + (found != names_.end() ? found->second : std::string(name));
    // The temporary file sits in the target folder so the rename stays within one file system and
    // swaps the target in one step.
    std::string temp = folder_ + ".quelix-write-XXXXXX";
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) {
        error_ = std::strerror(errno);
        return false;
    }
    struct stat old {};
    // The old file's permission bits carry over; a new file gets 0644 instead of the owner-only
    // mode mkostemp creates.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), bytes);
    // errno is saved before close, which may change it; when only close fails, saved can be zero
    // and EIO is reported instead.
    int saved = errno;
    // Release gives the descriptor to this close so UniqueFd does not close it again, and a failed
    // close also fails the write.
    ok = ::close(fd.Release()) == 0 && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        saved = errno;
        ok = false;
    }
    if (!ok) {
        error_ = std::strerror(saved != 0 ? saved : EIO);
        ::unlink(temp.c_str());
        return false;
    }
    if (found == names_.end())
        names_.emplace(key, std::string(name));
    return true;
}

bool FolderWriter::Finish() {
    // Set first, so the destructor does not sync again even when this sync fails.
    finished_ = true;
    UniqueFd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // syncfs flushes the whole file system holding the folder; failing to open the folder also
    // returns false.
    return dir && ::syncfs(dir.Get()) == 0;
}

} // namespace quelix::hardware
