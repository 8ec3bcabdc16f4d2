#include "platform/memory_file_system.h"

#include "platform/text.h"

namespace quelix {

std::string MemoryFileSystem::Key(std::string_view path) {
    std::string key;
    for (auto part : SplitPathComponents(path)) {
        if (part == ".")
            continue;
        if (!key.empty())
            key += '\\';
        key += LowerCase1252(part);
    }
    return key;
}

void MemoryFileSystem::AddParents(std::string_view path) {
    auto parts = SplitPathComponents(path);
    std::string spelling;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!spelling.empty())
            spelling += '\\';
        spelling += parts[i];
        std::string key = Key(spelling);
        folders_.try_emplace(key, spelling);
        folderTimes_[key] = clock_;
    }
}

FileRead MemoryFileSystem::Read(std::string_view path, size_t maxBytes) {
    std::lock_guard lock(mutex_);
    const std::string key = Key(path);
    auto it = files_.find(key);
    if (it == files_.end())
        return {std::nullopt, folders_.count(key) ? FileError::NotAFile : FileError::Missing};
    if (!it->second.readable)
        return {std::nullopt, FileError::Unreadable};
    if (it->second.bytes.size() > maxBytes)
        return {std::nullopt, FileError::TooLarge};
    return {it->second.bytes, FileError::None};
}

bool MemoryFileSystem::WriteFile(std::string_view path, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (failWrites_)
        return false;
    ++clock_;
    ++writes_;
    std::string key = Key(path);
    if (folders_.count(key))
        return false;
    auto& file = files_[key];
    if (file.spelling.empty())
        file.spelling = std::string(path);
    file.bytes = std::string(bytes);
    file.time = clock_;
    AddParents(file.spelling);
    return true;
}

bool MemoryFileSystem::IsFile(std::string_view path) {
    std::lock_guard lock(mutex_);
    return files_.count(Key(path)) > 0;
}

bool MemoryFileSystem::IsFolder(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    return key.empty() || folders_.count(key) > 0;
}

std::optional<std::vector<FolderEntry>> MemoryFileSystem::TryListFolder(std::string_view folder, FileError* error) {
    std::lock_guard lock(mutex_);
    std::string prefix = Key(folder);
    if (!prefix.empty() && !folders_.count(prefix)) {
        if (error)
            *error = files_.count(prefix) ? FileError::NotAFile : FileError::Missing;
        return std::nullopt;
    }
    if (error)
        *error = FileError::None;
    if (!prefix.empty())
        prefix += '\\';
    std::vector<FolderEntry> entries;
    auto collect = [&](const std::string& key, const std::string& spelling, bool isFolder) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0)
            return;
        if (key.find('\\', prefix.size()) != std::string::npos)
            return;
        entries.push_back({std::string(FileNameOf(spelling)), isFolder});
    };
    for (const auto& [key, file] : files_)
        collect(key, file.spelling, false);
    for (const auto& [key, spelling] : folders_)
        collect(key, spelling, true);
    return entries;
}

std::optional<int64_t> MemoryFileSystem::ModifiedTime(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (auto it = files_.find(key); it != files_.end())
        return it->second.time;
    if (auto it = folderTimes_.find(key); it != folderTimes_.end())
        return it->second;
    return std::nullopt;
}

bool MemoryFileSystem::Remove(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (files_.erase(key) > 0)
        return true;
    return folders_.erase(key) > 0;
}

bool MemoryFileSystem::CreateFolder(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (files_.count(key))
        return false;
    ++clock_;
    AddParents(std::string(path) + "\\x");
    return true;
}

std::string MemoryFileSystem::HostPath(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(Key(path)); it != files_.end())
        return it->second.spelling;
    return std::string(path);
}

void MemoryFileSystem::SetModifiedTime(std::string_view path, int64_t time) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (auto it = files_.find(key); it != files_.end())
        it->second.time = time;
    else
        folderTimes_[key] = time;
}

void MemoryFileSystem::SetReadable(std::string_view path, bool readable) {
    std::lock_guard lock(mutex_);
    if (auto it = files_.find(Key(path)); it != files_.end())
        it->second.readable = readable;
}

} // namespace quelix
