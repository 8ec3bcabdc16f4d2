#include "platform/disk_file_system.h"

#include "platform/regular_file.h"
#include "platform/text.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelix {

namespace {

int64_t ChangeTimeOf(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The folder part of a host path ("/" for a file at the root, "." for a bare name).
std::string HostFolderOf(const std::string& host) {
    size_t slash = host.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return host.substr(0, slash == 0 ? 1 : slash);
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

// The file a chain of symbolic links ends at (the path itself when it is no link), whether or not
// that file exists yet; nothing for a loop.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(4096, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size())
            return std::nullopt;
        target.resize(static_cast<size_t>(n));
        if (target.empty())
            return std::nullopt;
        path = target[0] == '/' ? target : HostFolderOf(path) + "/" + target;
    }
    return std::nullopt;
}

std::string RandomLetters(size_t count) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += kLetters[pick(generator)];
    return out;
}

// Creates the temporary file of a write beside target and locks it, so that RemoveStaleTemporaries
// in this or another process leaves it alone while it is ours. The lock is taken after the file is
// created; a cleaner that removed the file in between is noticed (no link left) and we start again.
UniqueFd CreateTemporary(const std::string& target, std::string* temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = target + std::string(kTemporarySuffix) + RandomLetters(6);
        // 0666 less the process's umask, as any new file gets.
        UniqueFd fd(::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        struct stat st {};
        if (::flock(fd.Get(), LOCK_EX) != 0 || ::fstat(fd.Get(), &st) != 0)
            return {};
        if (st.st_nlink > 0)
            return fd;
    }
    return {};
}

// Removes one left-over temporary file unless a write holds it.
bool RemoveIfStale(int folderFd, const char* name) {
    UniqueFd fd(::openat(folderFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd)
        return false;
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return false; // a write in progress
    struct stat named {};
    if (::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_ino != opened.st_ino ||
        named.st_dev != opened.st_dev)
        return false; // renamed into place meanwhile, or replaced
    return ::unlinkat(folderFd, name, 0) == 0;
}

} // namespace

DiskFileSystem::DiskFileSystem(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
    if (auto drives = ReadFile("Quelix.drives", ReadLimit::kSettings)) {
        ForEachLine(*drives, [&](std::string_view line) {
            if (IsCommentLine(line))
                return;
            size_t eq = line.find('=');
            if (eq == 1 && line.size() > 2)
                MapDrive(line[0], Cp1252ToUtf8(line.substr(2)));
        });
    }
}

void DiskFileSystem::MapDrive(char letter, std::string hostFolder) {
    while (hostFolder.size() > 1 && hostFolder.back() == '/')
        hostFolder.pop_back();
    drives_[UpperChar1252(letter)] = std::move(hostFolder);
}

const std::string* DiskFileSystem::FindInFolder(const std::string& hostFolder, const std::string& name1252) {
    struct stat st {};
    if (::stat(hostFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    auto it = listings_.find(hostFolder);
    if (it == listings_.end() || it->second.changeTime != ChangeTimeOf(st)) {
        Listing listing;
        listing.changeTime = ChangeTimeOf(st);
        if (UniqueDir dir{::opendir(hostFolder.c_str())}) {
            while (dirent* entry = ::readdir(dir.get())) {
                std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                listing.byLowerName.emplace(LowerCase1252(Utf8ToCp1252(name)), name);
            }
        }
        it = listings_.insert_or_assign(hostFolder, std::move(listing)).first;
    }
    auto found = it->second.byLowerName.find(LowerCase1252(name1252));
    return found == it->second.byLowerName.end() ? nullptr : &found->second;
}

void DiskFileSystem::ForgetFolder(const std::string& hostFolder) {
    std::lock_guard lock(mutex_);
    listings_.erase(hostFolder);
}

std::string DiskFileSystem::Resolve(std::string_view path, bool* found) {
    std::string base;
    std::string_view rest = path;
    if (HasDrive(path)) {
        auto drive = drives_.find(UpperChar1252(path[0]));
        base = drive == drives_.end() ? std::string("/") : drive->second;
        rest = path.substr(2);
    } else if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
        base = "/";
    } else {
        base = root_;
    }
    auto parts = SplitPathComponents(rest);

    // Most names are spelt as on disk: try the exact path first, then walk component by component.
    std::string exact = base;
    for (auto part : parts) {
        if (exact.empty() || exact.back() != '/')
            exact += '/';
        exact += Cp1252ToUtf8(part);
    }
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) {
        if (found)
            *found = true;
        return exact;
    }

    std::lock_guard lock(mutex_);
    std::string current = base;
    bool all = true;
    for (auto part : parts) {
        std::string next;
        if (part == "." || part == "..") {
            next = Cp1252ToUtf8(part);
        } else if (all) {
            const std::string* match = FindInFolder(current, std::string(part));
            if (match)
                next = *match;
            else {
                all = false;
                next = Cp1252ToUtf8(part);
            }
        } else {
            next = Cp1252ToUtf8(part);
        }
        if (current.empty() || current.back() != '/')
            current += '/';
        current += next;
    }
    if (found)
        *found = all;
    return current;
}

std::string DiskFileSystem::HostPath(std::string_view path) { return Resolve(path, nullptr); }

FileRead DiskFileSystem::Read(std::string_view path, size_t maxBytes) {
    return ReadRegularFile(Resolve(path, nullptr), maxBytes);
}

bool DiskFileSystem::WriteFile(std::string_view path, std::string_view bytes) {
    // A symbolic link stays: the file it names is the one replaced.
    std::optional<std::string> target = FollowLinks(Resolve(path, nullptr));
    if (!target)
        return false;
    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return false;
    const std::string folder = HostFolderOf(*target);
    std::string temp;
    UniqueFd fd = CreateTemporary(*target, &temp);
    if (!fd)
        return false;
    if (exists) {
        // The new file takes the old one's permissions and, where we may, its owner.
        ::fchmod(fd.Get(), existing.st_mode & 0777);
        if (::fchown(fd.Get(), existing.st_uid, existing.st_gid) != 0) {
            // Only the owner's group or root can give a file away; the file is then ours.
        }
    }
    bool ok = WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    // Renamed while still locked, so no cleaner can take the temporary file before it is in place.
    ok = ok && ::rename(temp.c_str(), target->c_str()) == 0;
    fd.Reset();
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk before we call the write done.
    UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd)
        ::fsync(folderFd.Get());
    ForgetFolder(folder);
    return true;
}

bool DiskFileSystem::IsFile(std::string_view path) {
    bool found = false;
    std::string host = Resolve(path, &found);
    struct stat st {};
    return found && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DiskFileSystem::IsFolder(std::string_view path) {
    bool found = false;
    std::string host = Resolve(path, &found);
    struct stat st {};
    return found && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::vector<FolderEntry>> DiskFileSystem::TryListFolder(std::string_view folder, FileError* error) {
    auto report = [&](FileError value) {
        if (error)
            *error = value;
    };
    std::string host = Resolve(folder, nullptr);
    UniqueDir dir(::opendir(host.c_str()));
    if (!dir) {
        FileError why = FileErrorFromErrno(errno);
        struct stat st {};
        if (errno == ENOTDIR && ::stat(host.c_str(), &st) == 0)
            why = FileError::NotAFile; // the name itself, not a folder above it, is a file
        report(why);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    int dirFd = ::dirfd(dir.get());
    while (true) {
        errno = 0;
        dirent* entry = ::readdir(dir.get());
        if (!entry) {
            // The end of the listing leaves errno alone; anything else broke it off.
            report(errno == 0 ? FileError::None : FileError::Unreadable);
            return entries;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            isFolder = ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({Utf8ToCp1252(entry->d_name), isFolder});
    }
}

std::optional<int64_t> DiskFileSystem::ModifiedTime(std::string_view path) {
    std::string host = Resolve(path, nullptr);
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0)
        return std::nullopt;
    return ChangeTimeOf(st);
}

bool DiskFileSystem::Remove(std::string_view path) {
    bool found = false;
    std::string host = Resolve(path, &found);
    if (!found)
        return false;
    bool ok = ::unlink(host.c_str()) == 0 || ::rmdir(host.c_str()) == 0;
    ForgetFolder(HostFolderOf(host));
    return ok;
}

bool DiskFileSystem::CreateFolder(std::string_view path) {
    std::string host = Resolve(path, nullptr);
    if (::mkdir(host.c_str(), 0755) != 0) {
        struct stat st {};
        return errno == EEXIST && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    ForgetFolder(HostFolderOf(host));
    return true;
}

int DiskFileSystem::RemoveStaleTemporaries(std::string_view folder) {
    std::string host = Resolve(folder, nullptr);
    UniqueDir dir(::opendir(host.c_str()));
    if (!dir)
        return 0;
    // Names first, removal after: a folder changed while it is read may list an entry twice or not.
    std::vector<std::string> candidates;
    while (dirent* entry = ::readdir(dir.get())) {
        if (IsTemporaryFileName(entry->d_name))
            candidates.emplace_back(entry->d_name);
    }
    int removed = 0;
    for (const auto& name : candidates)
        removed += RemoveIfStale(::dirfd(dir.get()), name.c_str()) ? 1 : 0;
    if (removed > 0)
        ForgetFolder(host);
    return removed;
}

} // namespace quelix
