#pragma once
// Files held in memory, for tests. It keeps the disk's contract (the same case-insensitive Windows
// names, no write into a missing folder, no removal of a folder that holds anything, no folder under
// a missing parent), so a test cannot pass what the disk refuses; the contract tests run the same
// cases against both. Tests lay out their files with AddFile and AddFolder, which create parents and
// count no write. Modification times come from a counter that every change moves on.
#include "platform/file_system.h"

#include <map>
#include <mutex>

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
    int RemoveStaleTemporaries(std::string_view folder) override;
    std::string HostPath(std::string_view path) override;

    // Test fixtures: a file (or folder) with every missing folder above it. Not counted as writes.
    void AddFile(std::string_view path, std::string_view bytes);
    void AddFolder(std::string_view path);
    // Something that is neither file nor folder (a named pipe, a device): listed, never read.
    void AddSpecialFile(std::string_view path);

    // Test helpers.
    void SetModifiedTime(std::string_view path, int64_t time);
    // An unreadable file exists but cannot be read; an unreadable folder exists but cannot be listed.
    void SetReadable(std::string_view path, bool readable);
    // The folder's listing breaks off with an error after its first `entries` entries.
    void BreakListing(std::string_view folder, size_t entries);
    void FailWrites(bool fail) { failWrites_ = fail; }
    // Writes through WriteFile (fixtures not counted), so a test can see that nothing was rewritten.
    int WriteCount() const { return writes_; }

private:
    struct File {
        std::string spelling; // the path as first written
        std::string bytes;
        int64_t time = 0;
        bool readable = true;
        bool special = false;
    };
    struct Folder {
        std::string spelling;
        int64_t time = 0;
        bool readable = true;
        std::optional<size_t> breaksAfter;
    };
    // The components of a path as they are spelt, "." and ".." applied.
    static std::vector<std::string> Components(std::string_view path);
    static std::string Join(const std::vector<std::string>& components, size_t count);
    static std::string Key(std::string_view path);
    static std::string ParentKey(const std::string& key);
    static bool IsDriveRoot(const std::string& key);
    // The folder record, made on first use for the root and the drive roots, which always exist.
    Folder* FindFolder(const std::string& key);
    void Touch(const std::string& folderKey);
    void AddFoldersFor(const std::vector<std::string>& components, size_t count);
    File& PutFile(std::string_view path, std::string_view bytes);

    std::mutex mutex_;
    std::map<std::string, File> files_;
    std::map<std::string, Folder> folders_;
    int64_t clock_ = 1;
    int writes_ = 0;
    bool failWrites_ = false;
};

} // namespace quelix
