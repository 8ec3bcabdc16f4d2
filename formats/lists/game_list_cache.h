#pragma once
// The two files that cache a scanned rom folder beside the configuration: ".dynagamelst" (a header of
// five lines, then one rom name per line) and ".dynaextlst" (one extension per line).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

inline constexpr std::string_view kGameListCacheSuffix = ".dynagamelst";
inline constexpr std::string_view kExtensionCacheSuffix = ".dynaextlst";

struct GameListCacheHeader {
    std::string romDir;   // ROMDIR as it was when the cache was written
    std::string sorted;   // SORTED as it was
    std::string sorted2;  // SORTED2 as it was
    std::string timeHigh; // high 32 bits of the rom folder's last-write time, lower-case hex
    std::string timeLow;  // low 32 bits, same form
};

struct GameListCache {
    GameListCacheHeader header;
    std::vector<std::string> romNames;
};

// The two halves of a folder's last-write time as the cache writes them: the time counted in 100 ns
// units since 1601 (the form the cache files have always held), each half in lower-case hexadecimal
// without leading zeros. unixNanoseconds is a FileSystem::ModifiedTime value. Both empty without a time.
struct FolderTimeHalves {
    std::string high;
    std::string low;
};
FolderTimeHalves FormatFolderTime(std::optional<int64_t> unixNanoseconds);

// True when a rom name can stand on a line of the cache: not empty, and without CR or LF (they would
// end the line). The scan leaves out the names that cannot, so that the cache reads back the list the
// scan gave.
bool FitsOnCacheLine(std::string_view romName);

// True when the text's last line has its line end, LF (or the text is empty). Both cache files end
// every line with CR LF, so a last line without it, or with its CR alone, is a file cut short.
bool EndsWithLineEnd(std::string_view text);

// The header always has its five lines; the time lines are empty when the folder time was unknown, so
// a reader never takes the first games for the header.
std::string FormatGameListCache(const GameListCacheHeader& header, const std::vector<std::string>& romNames);
// Nothing when the text is too short to hold the five header lines or was cut short (its last line has
// no line end). Empty name lines are skipped.
std::optional<GameListCache> ParseGameListCache(std::string_view text);

// Every extension on its own line, empty ones included, so positions stay parallel to the game list.
std::string FormatExtensionCache(const std::vector<std::string>& extensions);
std::vector<std::string> ParseExtensionCache(std::string_view text);

} // namespace quelix
