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

// Why a file could not be read.
enum class FileError {
    None,
    Missing,    // no such file
    NotAFile,   // a folder, a named pipe, a device: only regular files are read
    TooLarge,   // larger than the limit the caller gave for its kind of file
    Unreadable, // exists but cannot be opened or read (permissions, an input/output error)
};

// The most a reader takes of each kind of file. Past it the file is refused with a message rather
// than read into memory without bound.
namespace ReadLimit {
inline constexpr size_t kSettings = 4u << 20; // configuration, keys, drive map, pointers, .mem
inline constexpr size_t kLayout = 16u << 20;  // layouts, trajectories
inline constexpr size_t kList = 256u << 20;   // game lists, caches, metadata, .dat files
inline constexpr size_t kScript = 16u << 20;  // VBScript files
inline constexpr size_t kPicture = 64u << 20; // encoded pictures
inline constexpr size_t kDefault = 256u << 20; // anything else
} // namespace ReadLimit

struct FileRead {
    std::optional<std::string> bytes; // set exactly when error is None
    FileError error = FileError::None;
};

// "<path> does not exist", "<path> cannot be read", ...: the text a log line or message box shows.
std::string DescribeFileError(std::string_view path, FileError error, size_t limit = 0);

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The whole file, or why not. Only regular files are read, opening never blocks (a named pipe or
    // a device is refused, not waited on), and a file larger than maxBytes is refused unread.
    virtual FileRead Read(std::string_view path, size_t maxBytes) = 0;
    // The whole file, or nothing when it is missing or cannot be read.
    std::optional<std::string> ReadFile(std::string_view path, size_t maxBytes = ReadLimit::kDefault) {
        return Read(path, maxBytes).bytes;
    }
    // Writes the whole file through a temporary file in the same folder and a rename, so a power cut
    // leaves either the old or the new file. A file that exists under another case keeps its name,
    // a symbolic link keeps pointing at the file it names (that file is replaced), and the file keeps
    // its permissions. The folder must exist: it is never created. A folder or a named pipe in the
    // way is not replaced.
    virtual bool WriteFile(std::string_view path, std::string_view bytes) = 0;
    virtual bool IsFile(std::string_view path) = 0;
    virtual bool IsFolder(std::string_view path) = 0;
    bool Exists(std::string_view path) { return IsFile(path) || IsFolder(path); }
    // Entries of a folder in no particular order. Nothing when the folder cannot be opened: *error
    // (when given) then says whether it is Missing, NotAFile or Unreadable. A listing that broke off
    // part way gives the entries read so far with *error set to Unreadable, so a caller can say that
    // browsing failed and still keep what it found. *error is None exactly when the listing is whole.
    virtual std::optional<std::vector<FolderEntry>> TryListFolder(std::string_view folder,
                                                                  FileError* error = nullptr) = 0;
    // Entries of a folder in no particular order; empty when the folder is missing or unreadable.
    std::vector<FolderEntry> ListFolder(std::string_view folder) {
        auto entries = TryListFolder(folder);
        return entries ? std::move(*entries) : std::vector<FolderEntry>();
    }
    // Last-write time of a file or folder in nanoseconds since an arbitrary origin.
    virtual std::optional<int64_t> ModifiedTime(std::string_view path) = 0;
    // Removes a file or an empty folder; a folder that holds anything stays and the answer is false.
    virtual bool Remove(std::string_view path) = 0;
    // Creates one folder in an existing folder (true when it is already there as a folder); never
    // creates missing parents, as the system's own folder creation does not.
    virtual bool CreateFolder(std::string_view path) = 0;
    // Removes the temporary files (name + kTemporarySuffix + six letters or digits) that writes
    // interrupted by a crash or a power cut left in the folder; a write still in progress keeps its
    // own. Returns how many were removed. Call it at start-up for each folder the programs write in.
    virtual int RemoveStaleTemporaries(std::string_view folder) = 0;
    // The path as the host spells it, for libraries and programs that open files themselves: the
    // existing spelling where the file exists, else the best match of its existing folders.
    virtual std::string HostPath(std::string_view path) = 0;
};

// The suffix of a write's temporary file, before six random letters or digits.
inline constexpr std::string_view kTemporarySuffix = ".tmp-";
// Whether a file name is that of a write's temporary file (see RemoveStaleTemporaries).
bool IsTemporaryFileName(std::string_view name);

// A path component as Windows resolves it: trailing blanks and dots are not part of the name
// ("ROMS. " names "ROMS"); "." and ".." stay as they are.
std::string_view WindowsComponent(std::string_view component);
// Splits a Windows path into its components ("\" and "/" both separate), each as WindowsComponent
// gives it; components left empty are dropped.
std::vector<std::string_view> SplitPathComponents(std::string_view path);
// Folder part up to and including the last separator ("" when there is none).
std::string_view FolderOf(std::string_view path);
// Name after the last separator.
std::string_view FileNameOf(std::string_view path);
// Joins a folder and a name with one "\" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace quelix
