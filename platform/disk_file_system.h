#pragma once
// The real disk. A relative path is taken from the front end's folder (the process never changes its
// own current folder). A path with a drive letter goes through the drive map read from the file
// "Quelix.drives" in the front end's folder: lines 'C=/home/arcade/c' (key "=" value, "//" comments);
// an unmapped drive stands for the root of the file system. Each component is matched without regard
// to case; folder listings used for that are cached and checked against the folder's change time.
// Only regular files are read: anything else is refused before it is opened, so a named pipe cannot
// hang a reader and a device is never touched.
#include "platform/file_system.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace quelix {

class DiskFileSystem final : public FileSystem {
public:
    // root: the front end's folder as a host path.
    explicit DiskFileSystem(std::string root);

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

    const std::string& Root() const { return root_; }
    void MapDrive(char letter, std::string hostFolder);

private:
    struct Listing {
        int64_t changeTime = 0;
        std::unordered_map<std::string, std::string> byLowerName; // lower-case 1252 -> on-disk UTF-8 name
    };
    // Resolves to a host path; found is false when some component does not exist (the rest of the
    // path is then appended as written).
    std::string Resolve(std::string_view path, bool* found);
    const std::string* FindInFolder(const std::string& hostFolder, const std::string& name1252);
    void ForgetFolder(const std::string& hostFolder);

    std::string root_;
    std::map<char, std::string> drives_;
    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

} // namespace quelix
