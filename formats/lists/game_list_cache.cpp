#include "formats/lists/game_list_cache.h"

#include "platform/text.h"

#include <cstdio>

namespace quelix {

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifferenceSeconds = 11644473600LL;

std::string Hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return buffer;
}

} // namespace

FolderTimeHalves FormatFolderTime(std::optional<int64_t> unixNanoseconds) {
    if (!unixNanoseconds)
        return {};
    // Floor division keeps times before 1970 monotonic; the sum cannot overflow for any int64 input
    // divided by 100.
    int64_t ticks = *unixNanoseconds / 100;
    if (*unixNanoseconds % 100 < 0)
        --ticks;
    uint64_t fileTime =
        static_cast<uint64_t>(ticks) + static_cast<uint64_t>(kEpochDifferenceSeconds) * 10000000ULL;
    return {Hex(static_cast<uint32_t>(fileTime >> 32)), Hex(static_cast<uint32_t>(fileTime))};
}

bool FitsOnCacheLine(std::string_view romName) {
    return !romName.empty() && romName.find_first_of("\r\n") == std::string_view::npos;
}

bool EndsWithLineEnd(std::string_view text) {
    // A final CR alone is a CR LF cut in two.
    return text.empty() || text.back() == '\n';
}

std::string FormatGameListCache(const GameListCacheHeader& header, const std::vector<std::string>& romNames) {
    std::string out;
    size_t total = header.romDir.size() + header.sorted.size() + header.sorted2.size() + 40;
    for (const auto& name : romNames)
        total += name.size() + 2;
    out.reserve(total);
    for (const std::string* line :
         {&header.romDir, &header.sorted, &header.sorted2, &header.timeHigh, &header.timeLow}) {
        out += *line;
        out += "\r\n";
    }
    for (const auto& name : romNames) {
        out += name;
        out += "\r\n";
    }
    return out;
}

std::optional<GameListCache> ParseGameListCache(std::string_view text) {
    if (!EndsWithLineEnd(text))
        return std::nullopt;
    GameListCache cache;
    std::string* header[5] = {&cache.header.romDir, &cache.header.sorted, &cache.header.sorted2,
                              &cache.header.timeHigh, &cache.header.timeLow};
    size_t lineNumber = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (lineNumber < 5)
            header[lineNumber]->assign(line);
        else if (!line.empty())
            cache.romNames.emplace_back(line);
        ++lineNumber;
    });
    if (lineNumber < 5)
        return std::nullopt;
    return cache;
}

std::string FormatExtensionCache(const std::vector<std::string>& extensions) {
    return JoinLines(extensions);
}

std::vector<std::string> ParseExtensionCache(std::string_view text) {
    return SplitLines(text);
}

} // namespace quelix
