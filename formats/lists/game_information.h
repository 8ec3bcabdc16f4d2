#pragma once
// Game-information (.dat) files in the common history layout: an entry starts at a line holding
// "$INFO" and the rom names it covers, its text runs to the next "$INFO" line, and lines starting
// with "$" inside it are tags.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;

inline constexpr size_t kGameInformationLineWidth = 60;
inline constexpr std::string_view kNoInformationText = "No information found for this game :";

// The lines of the entry of romName, each at most 60 characters (longer lines are cut in pieces of
// 60 from their start); the single line kNoInformationText + upper-cased rom name when the entry is
// missing or has no text. The entry's start line must contain the upper-cased rom name anywhere,
// so a name that is part of another one listed there matches too.
std::vector<std::string> ParseGameInformation(std::string_view datText, std::string_view romName);
// Same from a file; a file that cannot be read gives the "no information" line.
std::vector<std::string> ReadGameInformation(FileSystem& fileSystem, std::string_view datPath,
                                             std::string_view romName);

} // namespace quelix
