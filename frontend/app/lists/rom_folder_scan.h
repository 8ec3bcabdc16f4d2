#pragma once
// Listing a folder for the files of one extension, and the orders the list is built in.
#include "platform/file_system.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// True when fileName matches the search pattern "*." + extension as the system's file search does:
// extensions compare without regard to case, an empty extension matches names without ".", and an
// extension with "*" or "?" is matched as a wildcard.
bool MatchesExtension(std::string_view fileName, std::string_view extension);

// The files (not folders) of a folder listing in a stable order: by name ignoring case, then by bytes.
// The file system's own order is a hash order that changes from one disk to the next.
std::vector<std::string> SortedFileNames(std::vector<FolderEntry> entries);

// The order in which inserting keys one by one into a sorted list leaves them: ascending by unsigned
// bytes, a prefix before the longer text, and among equal keys the one inserted later first.
// keys[i] is the key of the i-th inserted item; the result lists item numbers in list order.
std::vector<uint32_t> InsertionSortOrderOf(const std::vector<std::string_view>& keys);
std::vector<uint32_t> InsertionSortOrderOf(const std::vector<std::string>& keys);

} // namespace quelix
