#pragma once
// Building the game list at each configuration activation, from the first source that applies: the
// multi-emulator list, a predefined list, the cache of an earlier scan, or a scan of the rom folder;
// then the exclusion list, the user list and the menu's display texts. Also the selector lists
// (configuration files, .dat files) and the plug'n play module scan of start-up.
#include "frontend/app/lists/building_notice.h"
#include "frontend/app/lists/game_list_settings.h"
#include "frontend/app/lists/game_lists.h"
#include "frontend/app/lists/game_metadata.h"

#include <optional>
#include <string>

namespace quelix {

class Clock;
class DebugOutput;
class FileSystem;

// Where the list came from. Whether it holds games or only the placeholders ("NO ROMS FOUND!" and the
// extension entries) is GameLists::HoldsPlaceholders(): a cache can also say that there was no game.
enum class GameListSource {
    Placeholders,   // nothing found: "NO ROMS FOUND!" and the extension entries
    EnhancedList,   // the multi-emulator list
    PredefinedList, // the GAMELIST file
    Cache,          // ".dynagamelst" of an earlier scan
    Scan,           // the rom folder
};

struct GameListBuildResult {
    GameListSource source = GameListSource::Placeholders;
    bool cacheWritten = false;
    // A folder listing failed or broke off: the list may lack games, so no cache was written and the
    // next build scans again.
    bool browsingFailed = false;
    // The game list holds only the placeholder entries (as GameLists::HoldsPlaceholders()).
    bool placeholders = false;
    size_t excludedCount = 0;
    // STARTONFAVORITE with the user list on: the menu opens on the user list.
    bool startOnUserList = false;
};

class GameListBuilder {
public:
    // progress may be null (no display: nothing is drawn and the notice is not held).
    GameListBuilder(FileSystem& fileSystem, Clock& clock, DebugOutput& log,
                    GameListProgress* progress = nullptr);

    // Rebuilds lists' game list, its parallel lists, the user list and the display texts.
    GameListBuildResult Build(const GameListSettings& settings, const GameMetadata& metadata,
                              GameLists& lists);

    // "*.cfg" of the front end's folder, without "QuelixKeys"; "*.dat" of the same folder.
    void BuildConfigFileList(GameLists& lists);
    void BuildDatList(GameLists& lists);
    // Appends the names of "PLUGNPLAY\*.pnp" (ScanPlugNPlayModules) to the game list; true when there
    // is at least one.
    bool ScanPlugNPlayModules(GameLists& lists);

    // Switched on by the first building notice; stays on for the rest of the run.
    bool ProgressDisplayOn() const { return progressDisplayOn_; }

    // The cache files of a configuration.
    static std::string GameListCachePath(std::string_view configPath);
    static std::string ExtensionCachePath(std::string_view configPath);

private:
    class Throttle;

    std::optional<std::string> ReadListFile(std::string_view path);
    void AddPlaceholders(const GameListSettings& settings, GameLists& lists);
    bool ReadEnhancedList(const GameListSettings& settings, GameLists& lists);
    bool ReadPredefinedList(const GameListSettings& settings, GameLists& lists);
    bool LoadCache(const GameListSettings& settings, GameLists& lists);
    bool ScanRomFolder(const GameListSettings& settings, const GameMetadata& metadata, GameLists& lists);
    // The rom files the scan would list, by pattern: names and, with MULTIEXTENSION, extensions.
    struct RomFiles {
        StringList names;
        StringList extensions;
        bool browsingFailed = false;
    };
    RomFiles CollectRomFiles(const GameListSettings& settings, bool withProgress);
    bool RomFolderHoldsGames(const GameListSettings& settings);
    bool WriteCache(const GameListSettings& settings, const GameLists& lists);
    size_t ApplyExclusionList(const GameListSettings& settings, GameLists& lists);
    void ReadUserList(const GameListSettings& settings, GameLists& lists);
    void SetDisplayTexts(const GameListSettings& settings, const GameMetadata& metadata, GameLists& lists);
    std::vector<std::string> ListMatching(std::string_view folder, std::string_view extension,
                                          std::string_view emptyLog, std::string_view errorLog);

    FileSystem& fileSystem_;
    Clock& clock_;
    DebugOutput& log_;
    GameListProgress* progress_;
    bool progressDisplayOn_ = false;
    bool browsingFailed_ = false; // during one Build
};

// The picture of a game position in the list display: rom name "." SNAPEXTENSION.
std::string PictureNameOf(std::string_view romName, std::string_view snapExtension);

} // namespace quelix
