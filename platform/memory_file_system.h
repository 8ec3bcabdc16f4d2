#pragma once
// Files held in memory, for tests: the same case-insensitive names as the disk, a modification time
// that tests can set, and a count of writes so a test can see that nothing was rewritten.
#include "platform/file_system.h"

#include <map>
#include <mutex>
#include <set>

namespace quelix {

class MemoryFileSystem final : public FileSystem {
public:
    FileRead Read(std::string_view path, size_t maxBytes) override;
    bool WriteFile(std::string_view path, std::string_view bytes) override;
    bool IsFile(std::string_view path) override;
    bool IsFolder(std::string_view path) override;
    std::optional<std::vector<FolderEntry>> TryListFolder(std::string_view folder, FileError* error) override;
    std::optional<int64_t> ModifiedTime(std::string_view path) override;
    bool Remove(std::string_view path) override;
    bool CreateFolder(std::string_view path) override;
    std::string HostPath(std::string_view path) override;

    // Test helpers.
    void SetModifiedTime(std::string_view path, int64_t time);
    void SetReadable(std::string_view path, bool readable); // an unreadable file exists but cannot be read
    void FailWrites(bool fail) { failWrites_ = fail; }
    int WriteCount() const { return writes_; }

private:
    struct File {
        std::string spelling; // the path as first written
        std::string bytes;
        int64_t time = 0;
        bool readable = true;
    };
    static std::string Key(std::string_view path);
    void AddParents(std::string_view path);

    std::mutex mutex_;
    std::map<std::string, File> files_;
    std::map<std::string, std::string> folders_; // key -> spelling
    std::map<std::string, int64_t> folderTimes_;
    int64_t clock_ = 1;
    int writes_ = 0;
    bool failWrites_ = false;
};

} // namespace quelix
