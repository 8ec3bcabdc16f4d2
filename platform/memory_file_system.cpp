#include "platform/memory_file_system.h"

#include "platform/text.h"

namespace quelix {

std::vector<std::string> MemoryFileSystem::Components(std::string_view path) {
    std::vector<std::string> components;
    for (auto part : SplitPathComponents(path)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        components.emplace_back(part);
    }
    return components;
}

std::string MemoryFileSystem::Join(const std::vector<std::string>& components, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += '\\';
        out += components[i];
    }
    return out;
}

std::string MemoryFileSystem::Key(std::string_view path) {
    auto components = Components(path);
    return LowerCase1252(Join(components, components.size()));
}

std::string MemoryFileSystem::ParentKey(const std::string& key) {
    size_t slash = key.find_last_of('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

bool MemoryFileSystem::IsDriveRoot(const std::string& key) {
    return key.size() == 2 && key[1] == ':' && key[0] >= 'a' && key[0] <= 'z';
}

MemoryFileSystem::Folder* MemoryFileSystem::FindFolder(const std::string& key) {
    if (auto it = folders_.find(key); it != folders_.end())
        return &it->second;
    if (key.empty() || IsDriveRoot(key)) {
        Folder& root = folders_[key];
        root.spelling = key.empty() ? key : std::string(1, UpperChar1252(key[0])) + ":";
        root.time = clock_;
        return &root;
    }
    return nullptr;
}

void MemoryFileSystem::Touch(const std::string& folderKey) {
    if (Folder* folder = FindFolder(folderKey))
        folder->time = clock_;
}

void MemoryFileSystem::AddFoldersFor(const std::vector<std::string>& components, size_t count) {
    for (size_t i = 1; i <= count; ++i) {
        std::string spelling = Join(components, i);
        std::string key = LowerCase1252(spelling);
        if (FindFolder(key))
            continue;
        files_.erase(key); // a fixture's folder takes the place of a file of that name
        folders_[key] = Folder{spelling, clock_, true, std::nullopt};
        Touch(ParentKey(key));
    }
}

MemoryFileSystem::File& MemoryFileSystem::PutFile(std::string_view path, std::string_view bytes) {
    ++clock_;
    auto components = Components(path);
    std::string key = LowerCase1252(Join(components, components.size()));
    File& file = files_[key];
    if (file.spelling.empty())
        file.spelling = Join(components, components.size());
    file.bytes = std::string(bytes);
    file.time = clock_;
    Touch(ParentKey(key));
    return file;
}

FileRead MemoryFileSystem::Read(std::string_view path, size_t maxBytes) {
    std::lock_guard lock(mutex_);
    const std::string key = Key(path);
    auto it = files_.find(key);
    if (it == files_.end())
        return {std::nullopt, FindFolder(key) ? FileError::NotAFile : FileError::Missing};
    if (it->second.special)
        return {std::nullopt, FileError::NotAFile};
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
    const std::string key = Key(path);
    if (key.empty() || FindFolder(key) || !FindFolder(ParentKey(key)))
        return false;
    if (auto it = files_.find(key); it != files_.end() && it->second.special)
        return false;
    ++writes_;
    PutFile(path, bytes);
    return true;
}

bool MemoryFileSystem::IsFile(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto it = files_.find(Key(path));
    return it != files_.end() && !it->second.special;
}

bool MemoryFileSystem::IsFolder(std::string_view path) {
    std::lock_guard lock(mutex_);
    return FindFolder(Key(path)) != nullptr;
}

std::optional<std::vector<FolderEntry>> MemoryFileSystem::TryListFolder(std::string_view folder, FileError* error) {
    std::lock_guard lock(mutex_);
    auto report = [&](FileError value) {
        if (error)
            *error = value;
    };
    std::string prefix = Key(folder);
    const Folder* record = FindFolder(prefix);
    if (!record) {
        report(files_.count(prefix) ? FileError::NotAFile : FileError::Missing);
        return std::nullopt;
    }
    if (!record->readable) {
        report(FileError::Unreadable);
        return std::nullopt;
    }
    const std::optional<size_t> breaksAfter = record->breaksAfter;
    if (!prefix.empty())
        prefix += '\\';
    std::vector<FolderEntry> entries;
    auto collect = [&](const std::string& key, const std::string& spelling, bool isFolder) {
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0)
            return;
        if (key.find('\\', prefix.size()) != std::string::npos || IsDriveRoot(key))
            return;
        entries.push_back({std::string(FileNameOf(spelling)), isFolder});
    };
    for (const auto& [key, file] : files_)
        collect(key, file.spelling, false);
    for (const auto& [key, entry] : folders_)
        collect(key, entry.spelling, true);
    if (breaksAfter && *breaksAfter < entries.size()) {
        entries.resize(*breaksAfter);
        report(FileError::Unreadable);
        return entries;
    }
    report(FileError::None);
    return entries;
}

std::optional<int64_t> MemoryFileSystem::ModifiedTime(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (auto it = files_.find(key); it != files_.end())
        return it->second.time;
    if (const Folder* folder = FindFolder(key))
        return folder->time;
    return std::nullopt;
}

bool MemoryFileSystem::Remove(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (files_.erase(key) > 0) {
        ++clock_;
        Touch(ParentKey(key));
        return true;
    }
    if (key.empty() || IsDriveRoot(key) || !folders_.count(key))
        return false;
    const std::string inside = key + '\\';
    auto holds = [&](const auto& map) {
        auto it = map.lower_bound(inside);
        return it != map.end() && it->first.compare(0, inside.size(), inside) == 0;
    };
    if (holds(files_) || holds(folders_))
        return false;
    folders_.erase(key);
    ++clock_;
    Touch(ParentKey(key));
    return true;
}

bool MemoryFileSystem::CreateFolder(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto components = Components(path);
    std::string key = LowerCase1252(Join(components, components.size()));
    if (FindFolder(key))
        return true;
    if (files_.count(key) || !FindFolder(ParentKey(key)))
        return false;
    ++clock_;
    AddFoldersFor(components, components.size());
    return true;
}

int MemoryFileSystem::RemoveStaleTemporaries(std::string_view folder) {
    std::lock_guard lock(mutex_);
    std::string prefix = Key(folder);
    if (!FindFolder(prefix))
        return 0;
    if (!prefix.empty())
        prefix += '\\';
    int removed = 0;
    for (auto it = files_.begin(); it != files_.end();) {
        const std::string& key = it->first;
        const bool inFolder = key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
                              key.find('\\', prefix.size()) == std::string::npos;
        if (inFolder && !it->second.special && IsTemporaryFileName(FileNameOf(it->second.spelling))) {
            it = files_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    if (removed > 0) {
        ++clock_;
        Touch(Key(folder));
    }
    return removed;
}

std::string MemoryFileSystem::HostPath(std::string_view path) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (auto it = files_.find(key); it != files_.end())
        return it->second.spelling;
    if (auto it = folders_.find(key); it != folders_.end() && !key.empty())
        return it->second.spelling;
    return std::string(path);
}

void MemoryFileSystem::AddFile(std::string_view path, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    auto components = Components(path);
    if (components.empty())
        return;
    ++clock_;
    AddFoldersFor(components, components.size() - 1);
    const std::string key = LowerCase1252(Join(components, components.size()));
    if (folders_.count(key))
        return; // a folder stays a folder
    File& file = PutFile(path, bytes);
    file.special = false;
}

void MemoryFileSystem::AddFolder(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto components = Components(path);
    ++clock_;
    AddFoldersFor(components, components.size());
}

void MemoryFileSystem::AddSpecialFile(std::string_view path) {
    std::lock_guard lock(mutex_);
    auto components = Components(path);
    if (components.empty())
        return;
    ++clock_;
    AddFoldersFor(components, components.size() - 1);
    PutFile(path, {}).special = true;
}

void MemoryFileSystem::SetModifiedTime(std::string_view path, int64_t time) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (auto it = files_.find(key); it != files_.end())
        it->second.time = time;
    else if (Folder* folder = FindFolder(key))
        folder->time = time;
}

void MemoryFileSystem::SetReadable(std::string_view path, bool readable) {
    std::lock_guard lock(mutex_);
    std::string key = Key(path);
    if (auto it = files_.find(key); it != files_.end())
        it->second.readable = readable;
    else if (Folder* folder = FindFolder(key))
        folder->readable = readable;
}

void MemoryFileSystem::BreakListing(std::string_view folder, size_t entries) {
    std::lock_guard lock(mutex_);
    if (Folder* record = FindFolder(Key(folder)))
        record->breaksAfter = entries;
}

} // namespace quelix
