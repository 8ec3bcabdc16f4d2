// Building a game list from fuzzed files: the input is cut at NUL bytes into a cache, an extension
// cache, an exclusion list, a user list, a predefined or multi-emulator list and rom file names; the
// first byte picks the settings. A list is always built, the parallel lists never outgrow it, and a
// cache written by a scan reads back as the same list.
#include "frontend/app/lists/game_list_builder.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/memory_file_system.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelix;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    uint8_t flags = size > 0 ? data[0] : 0;
    if (size > 0)
        input.remove_prefix(1);
    std::vector<std::string_view> parts;
    while (parts.size() < 6) {
        size_t nul = input.find('\0');
        parts.push_back(input.substr(0, nul));
        if (nul == std::string_view::npos) {
            input = {};
        } else {
            input.remove_prefix(nul + 1);
        }
    }

    MemoryFileSystem fs;
    VirtualClock clock;
    NullDebugOutput log;
    fs.CreateFolder("roms");
    fs.SetModifiedTime("roms", 1234567890123LL);
    fs.WriteFile("mame.cfg.dynagamelst", parts[0]);
    fs.WriteFile("mame.cfg.dynaextlst", parts[1]);
    fs.WriteFile("EXCLUDE.TXT", parts[2]);
    fs.WriteFile("mame.cfg.FAVORITES", parts[3]);
    fs.WriteFile("RomList.txt", parts[4]);
    size_t files = 0;
    for (size_t start = 0; start < parts[5].size() && files < 64; ++files) {
        size_t end = parts[5].find('\n', start);
        if (end == std::string_view::npos)
            end = parts[5].size();
        std::string_view name = parts[5].substr(start, end - start);
        if (!name.empty() && name.find_first_of("\\/:") == std::string_view::npos && name != "." &&
            name != "..")
            fs.AddFile("roms\\" + std::string(name), "");
        start = end + 1;
    }

    GameListSettings settings;
    settings.configPath = "mame.cfg";
    settings.romDir = "roms\\";
    settings.sorted = flags & 1 ? "YES" : "NO";
    settings.sorted2 = flags & 2 ? "YES" : "NO";
    settings.multiExtension = flags & 4 ? "YES" : "NO";
    settings.ext = {"zip", "7z", ""};
    settings.useGameList = flags & 8 ? "YES" : "NO";
    settings.useEnhanceList = flags & 16 ? "YES" : "NO";
    settings.checkGame = flags & 32 ? "YES" : "NO";
    settings.testFolderTime = flags & 64 ? "YES" : "NO";
    settings.useUserList = flags & 128 ? "YES" : "NO";

    GameMetadata metadata;
    ParseKeyValueList(parts[4], metadata.fullList);
    GameLists lists;
    GameListBuilder builder(fs, clock, log);
    GameListBuildResult first = builder.Build(settings, metadata, lists);
    const StringList scanned = lists.gameList;
    const StringList scannedExtensions = lists.extensionList;
    for (int round = 0; round < 2; ++round) {
        if (lists.displayTexts.size() != lists.gameList.size())
            std::abort();
        for (const StringList* list : {&lists.extensionList, &lists.fileNameList, &lists.titleList,
                                       &lists.configurationList, &lists.reservedList}) {
            if (list->size() > lists.gameList.size() && list != &lists.extensionList)
                std::abort();
        }
        for (size_t i = 0; i < lists.Count(); ++i)
            (void)lists.Entry(i);
        GameListBuildResult again = builder.Build(settings, metadata, lists); // from the cache it may just have written
        // A cache just written by a scan gives back the list of that scan.
        if (first.cacheWritten && (again.source != GameListSource::Cache || lists.gameList != scanned ||
                                   lists.extensionList != scannedExtensions))
            std::abort();
    }
    return 0;
}
