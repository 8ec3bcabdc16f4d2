#include "platform/disk_file_system.h"

#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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
        if (DIR* dir = ::opendir(hostFolder.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                listing.byLowerName.emplace(LowerCase1252(Utf8ToCp1252(name)), name);
            }
            ::closedir(dir);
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
    std::string host = Resolve(path, nullptr);
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, errno == ENOENT || errno == ENOTDIR ? FileError::Missing : FileError::Unreadable};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {std::nullopt, FileError::Unreadable};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {std::nullopt, FileError::NotAFile};
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return {std::nullopt, FileError::TooLarge};
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes + 1) {
                ::close(fd);
                return {std::nullopt, FileError::TooLarge}; // it grew past the limit while we read it
            }
            bytes.resize(std::min<size_t>(bytes.size() + 65536, maxBytes + 1));
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return {std::nullopt, FileError::Unreadable};
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes)
        return {std::nullopt, FileError::TooLarge};
    bytes.resize(done);
    return {std::move(bytes), FileError::None};
}

bool DiskFileSystem::WriteFile(std::string_view path, std::string_view bytes) {
    std::string host = Resolve(path, nullptr);
    size_t slash = host.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string(".") : host.substr(0, slash == 0 ? 1 : slash);
    std::string temp = host + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.c_str(), host.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    ::chmod(host.c_str(), 0644);
    // The rename itself must reach the disk before we call the write done.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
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
    std::vector<FolderEntry> entries;
    std::string host = Resolve(folder, nullptr);
    DIR* dir = ::opendir(host.c_str());
    if (!dir) {
        if (error)
            *error = errno == ENOENT ? FileError::Missing : errno == ENOTDIR ? FileError::NotAFile : FileError::Unreadable;
        return std::nullopt;
    }
    int dirFd = ::dirfd(dir);
    errno = 0;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            isFolder = ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({Utf8ToCp1252(entry->d_name), isFolder});
        errno = 0;
    }
    const bool failed = errno != 0;
    ::closedir(dir);
    if (failed) {
        if (error)
            *error = FileError::Unreadable;
        return std::nullopt;
    }
    if (error)
        *error = FileError::None;
    return entries;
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
    size_t slash = host.find_last_of('/');
    if (slash != std::string::npos)
        ForgetFolder(host.substr(0, slash == 0 ? 1 : slash));
    return ok;
}

bool DiskFileSystem::CreateFolder(std::string_view path) {
    std::string host = Resolve(path, nullptr);
    if (::mkdir(host.c_str(), 0755) == 0 || errno == EEXIST) {
        size_t slash = host.find_last_of('/');
        if (slash != std::string::npos)
            ForgetFolder(host.substr(0, slash == 0 ? 1 : slash));
        return true;
    }
    return false;
}

} // namespace quelix
