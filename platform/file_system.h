#pragma once
// Every file the programs touch goes through a FileSystem. Paths are given exactly as the system's
// files write them: Windows form, "\" (or "/") separators, maybe a drive letter, Windows-1252 bytes,
// relative to the front end's folder unless they start with a drive or a separator. Names are matched
// without regard to case, as on the system the files come from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct FolderEntry {
    std::string name; // Windows-1252, as the folder spells it
    bool isFolder = false;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The whole file, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> ReadFile(std::string_view path) = 0;
    // Writes the whole file through a temporary file in the same folder and a rename, so a power cut
    // leaves either the old or the new file. A file that exists under another case keeps its name.
    virtual bool WriteFile(std::string_view path, std::string_view bytes) = 0;
    virtual bool IsFile(std::string_view path) = 0;
    virtual bool IsFolder(std::string_view path) = 0;
    bool Exists(std::string_view path) { return IsFile(path) || IsFolder(path); }
    // Entries of a folder in no particular order; empty when the folder is missing.
    virtual std::vector<FolderEntry> ListFolder(std::string_view folder) = 0;
    // Last-write time of a file or folder in nanoseconds since an arbitrary origin.
    virtual std::optional<int64_t> ModifiedTime(std::string_view path) = 0;
    virtual bool Remove(std::string_view path) = 0;
    virtual bool CreateFolder(std::string_view path) = 0;
    // The path as the host spells it, for libraries and programs that open files themselves: the
    // existing spelling where the file exists, else the best match of its existing folders.
    virtual std::string HostPath(std::string_view path) = 0;
};

// Splits a Windows path into its components ("\" and "/" both separate; empty components dropped).
std::vector<std::string_view> SplitPathComponents(std::string_view path);
// Folder part up to and including the last separator ("" when there is none).
std::string_view FolderOf(std::string_view path);
// Name after the last separator.
std::string_view FileNameOf(std::string_view path);
// Joins a folder and a name with one "\" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace quelix
