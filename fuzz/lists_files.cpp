// The plain list files, the two caches and the game information files: any bytes parse without
// fault, and what the writers make of the result reads back the same.
#include "formats/lists/game_information.h"
#include "formats/lists/game_list_cache.h"
#include "formats/lists/game_list_files.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace quelix;

    auto enhanced = ParseEnhancedList(text);
    for (const auto& entry : enhanced) {
        if (entry.title.find("[:]") != std::string::npos)
            std::abort(); // the title ends at the first separator
    }
    auto names = ParseNameLines(text);
    if (ParseNameLines(FormatNameLines(names)) != names)
        std::abort();
    auto users = ParseUserList(text);
    auto usersBack = ParseUserList(FormatUserList(users));
    if (usersBack.size() != users.size())
        std::abort();
    (void)ParseVerticalList(text);

    if (auto cache = ParseGameListCache(text)) {
        bool clean = true;
        for (const std::string* line : {&cache->header.romDir, &cache->header.sorted, &cache->header.sorted2,
                                        &cache->header.timeHigh, &cache->header.timeLow})
            clean = clean && line->find_first_of("\r\n") == std::string::npos;
        if (clean) {
            auto back = ParseGameListCache(FormatGameListCache(cache->header, cache->romNames));
            if (!back || back->romNames != cache->romNames || back->header.romDir != cache->header.romDir)
                std::abort();
        }
    }
    auto extensions = ParseExtensionCache(text);
    if (ParseExtensionCache(FormatExtensionCache(extensions)) != extensions)
        std::abort();

    std::string rom(text.substr(0, size % 7));
    for (const auto& line : ParseGameInformation(text, rom)) {
        if (line.size() > kGameInformationLineWidth && line.rfind(kNoInformationText, 0) != 0)
            std::abort();
    }
    return 0;
}
