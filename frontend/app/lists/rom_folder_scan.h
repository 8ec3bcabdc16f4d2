#pragma once
// Listing a folder for the files of one extension, and the orders the list is built in.
#include "platform/file_system.h"

#include <optional>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class DebugOutput;

// True when fileName matches the search pattern "*." + extension as the system's file search does:
// extensions compare without regard to case, an empty extension matches names without ".", and an
// extension with "*" or "?" is matched as a wildcard.
bool MatchesExtension(std::string_view fileName, std::string_view extension);

// The files (not folders) of a folder listing in a stable order: by name ignoring case, then by bytes.
// The file system's own order is a hash order that changes from one disk to the next.
std::vector<std::string> SortedFileNames(std::vector<FolderEntry> entries);

// The files of a folder in the order of SortedFileNames. A missing folder has none. A folder that
// cannot be listed, or whose listing broke off, writes errorLog and the reason to the log; what was
// read before the break is kept, and browsingFailed tells the caller that the list may lack files.
struct FolderFiles {
    std::vector<std::string> names;
    bool browsingFailed = false;
};
FolderFiles ListFolderFiles(FileSystem& fileSystem, DebugOutput& log, std::string_view folder,
                            std::string_view errorLog);

// The order in which inserting keys one by one into a sorted list leaves them: ascending by unsigned
// bytes, a prefix before the longer text, and among equal keys the one inserted later first.
// keys[i] is the key of the i-th inserted item; the result lists item numbers in list order.
std::vector<uint32_t> InsertionSortOrderOf(const std::vector<std::string_view>& keys);
std::vector<uint32_t> InsertionSortOrderOf(const std::vector<std::string>& keys);

} // namespace quelix
