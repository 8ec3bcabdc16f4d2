/*
 * Fills the game list and its parallel lists for one configuration. The placeholder entries go in
 * first, and whichever of the enhanced list, the predefined list, the cache or a folder scan
 * yields games replaces them; each reader clears the lists only once it has something to put in.
 * After the source, Build runs the exclusion list, the user list and the display texts in that
 * order. A scan writes the game list cache and the extension cache, which LoadCache accepts only
 * while the rom folder, the sort flags and, optionally, the folder time still match. The nested
 * Throttle draws scan progress only once a building notice has switched progressDisplayOn_ on, and
 * it stays on afterwards.
 */
#include "frontend/app/lists/game_list_builder.h"

#include "formats/lists/game_list_cache.h"
#include "formats/lists/game_list_files.h"
#include "formats/lists/rom_name.h"
#include "frontend/app/lists/rom_folder_scan.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"

#include <unordered_map>

namespace quelix {

// Redraws the progress screen at most once per kProgressRedrawIntervalMs, and the last count of a pass
// when it was not drawn yet.
class GameListBuilder::Throttle {
public:
    // on_ is fixed at construction, so a pass started before the building notice draws nothing,
    // even if the display is switched on during it.
    Throttle(GameListBuilder& builder, std::string_view text)
        : builder_(builder), text_(text), on_(builder.progressDisplayOn_ && builder.progress_) {}
    // Leaving the scope draws the final count, so a pass that ends between redraws still shows its
    // total.
    ~Throttle() { Finish(); }

    void Step(size_t count) {
        if (!on_)
            return;
        count_ = count;
        uint32_t now = builder_.clock_.Ticks();
        // The first step of a pass always draws, because drawnCount_ is still 0. Later steps draw
        // only once the interval has passed since the last draw.
        if (drawnCount_ == 0 || TicksSince(now, lastDraw_) >= kProgressRedrawIntervalMs) {
            builder_.progress_->ShowProgress(text_, count);
            lastDraw_ = now;
            drawnCount_ = count;
        }
    }
    void Finish() {
        // Skips the redraw when the last step was already drawn, or when no step ran and both
        // counts are 0.
        if (on_ && count_ != drawnCount_) {
            builder_.progress_->ShowProgress(text_, count_);
            drawnCount_ = count_;
        }
    }

private:
    GameListBuilder& builder_;
    std::string_view text_;
    bool on_;
    uint32_t lastDraw_ = 0;
    size_t count_ = 0;
    size_t drawnCount_ = 0;
};

GameListBuilder::GameListBuilder(FileSystem& fileSystem, Clock& clock, DebugOutput& log,
                                 GameListProgress* progress)
    : fileSystem_(fileSystem), clock_(clock), log_(log), progress_(progress) {}

// Each path is the configuration path with a suffix appended, so each configuration file has its
// own pair of caches.
std::string GameListBuilder::GameListCachePath(std::string_view configPath) {
    return std::string(configPath) + std::string(kGameListCacheSuffix);
}

std::string GameListBuilder::ExtensionCachePath(std::string_view configPath) {
    return std::string(configPath) + std::string(kExtensionCacheSuffix);
}

// For example, rom name "pacman" with SNAPEXTENSION "png" gives "pacman.png"; the rom name is used
// as given.
std::string PictureNameOf(std::string_view romName, std::string_view snapExtension) {
    std::string name(romName);
    name += '.';
    name += snapExtension;
    return name;
}

GameListBuildResult GameListBuilder::Build(const GameListSettings& settings, const GameMetadata& metadata,
                                           GameLists& lists) {
    GameListBuildResult result;
    // Every parallel list is emptied, not only the game list, so that nothing of the previous
    // configuration stays attached to the new positions.
    lists.ClearGames();
    // The placeholders are in place before any source is tried. Each reader replaces them only
    // when it found games, so a failing source leaves them to be shown.
    AddPlaceholders(settings, lists);

    // The path is searched for "plugnplay.cfg" anywhere and case-sensitively. Such a configuration
    // neither loads nor writes the cache.
    const bool plugNPlayConfig =
        settings.plugNPlayMode && settings.configPath.find("plugnplay.cfg") != std::string::npos;

    if (IsYes(settings.useEnhanceList) && ReadEnhancedList(settings, lists))
        result.source = GameListSource::EnhancedList;

    // With USEGAMELIST at YES, the predefined list overrides an enhanced list read just above.
    // Neither the cache nor a scan is tried, even when both lists failed.
    if (IsYes(settings.useGameList)) {
        if (ReadPredefinedList(settings, lists))
            result.source = GameListSource::PredefinedList;
    } else {
        bool loaded = IsYes(settings.useEnhanceList); // a multi-emulator list never scans
        // The cache is tried when ISSELECTIONSCREEN is not YES and DYNALIST is not NO. The notice
        // below needs an exact NO and YES, so a DYNALIST of lowercase "yes" allows the cache but
        // not the notice.
        if (!loaded && !plugNPlayConfig && !IsYes(settings.isSelectionScreen) && !IsNo(settings.dynaList)) {
            loaded = LoadCache(settings, lists);
            if (loaded)
                result.source = GameListSource::Cache;
        }
        if (!loaded) {
            if (!settings.previewMode && !plugNPlayConfig && IsNo(settings.isSelectionScreen) &&
                IsYes(settings.dynaList) && progress_) {
                // The notice is held for kBuildingNoticeHoldMs and switches the progress display
                // on for this build and every later one.
                progress_->ShowBuildingNotice();
                clock_.Sleep(kBuildingNoticeHoldMs);
                progressDisplayOn_ = true;
            }
            if (ScanRomFolder(settings, metadata, lists))
                result.source = GameListSource::Scan;
            // The cache is written even when the scan found nothing. It then stores the
            // placeholder entries, and a later load restores them without scanning.
            if (!plugNPlayConfig)
                result.cacheWritten = WriteCache(settings, lists);
        }
    }

    result.excludedCount = ApplyExclusionList(settings, lists);
    ReadUserList(settings, lists);
    result.startOnUserList = IsYes(settings.useUserList) && IsYes(settings.startOnFavorite);
    // Display texts come last so that they match the positions left after exclusion.
    SetDisplayTexts(settings, metadata, lists);
    return result;
}

void GameListBuilder::AddPlaceholders(const GameListSettings& settings, GameLists& lists) {
    lists.gameList.emplace_back(kNoRomsFoundEntry);
    // For example, ROMEXTENSION "zip" with MULTIEXTENSION YES and EXT {"7z", "rar"} gives "NO ROMS
    // FOUND!", "Extension:.zip", "Extension:.7z" and "Extension:.rar".
    lists.gameList.push_back(std::string(kExtensionEntryPrefix) + settings.romExtension);
    if (IsYes(settings.multiExtension)) {
        for (const auto& extension : settings.ext)
            lists.gameList.push_back(std::string(kExtensionEntryPrefix) + extension);
    }
}

bool GameListBuilder::ReadEnhancedList(const GameListSettings& settings, GameLists& lists) {
    auto text = fileSystem_.ReadFile(settings.gameList, ReadLimit::kList);
    if (!text)
        return false;
    auto entries = ParseEnhancedList(*text);
    if (entries.empty())
        return false; // nothing found: the placeholders stay
    // The placeholders are cleared only now that the file held entries. All six lists are reserved
    // to the same size and filled together, so they stay aligned by position.
    lists.ClearGames();
    for (StringList* list : {&lists.gameList, &lists.extensionList, &lists.fileNameList, &lists.titleList,
                             &lists.configurationList, &lists.reservedList})
        list->reserve(entries.size());
    for (auto& entry : entries) {
        // The rom name and the extension are both derived from the file name before it is moved
        // into fileNameList.
        lists.gameList.emplace_back(RomNameOf(entry.fileName));
        lists.extensionList.emplace_back(ExtensionOf(entry.fileName));
        lists.fileNameList.push_back(std::move(entry.fileName));
        lists.titleList.push_back(std::move(entry.title));
        lists.configurationList.push_back(std::move(entry.configuration));
        lists.reservedList.push_back(std::move(entry.reserved));
    }
    return true;
}

bool GameListBuilder::ReadPredefinedList(const GameListSettings& settings, GameLists& lists) {
    auto lines = ReadNameLines(fileSystem_, settings.gameList);
    if (!lines)
        return false;
    const bool check = IsYes(settings.checkGame);
    StringList names;
    names.reserve(lines->size());
    for (const auto& line : *lines) {
        // With CHECKGAME at YES, a line is kept only when ROMDIR plus the line names a file.
        // romDir already ends in its separator, so none is added.
        if (!check || fileSystem_.IsFile(settings.romDir + line))
            names.emplace_back(RomNameOf(line));
    }
    if (names.empty())
        return false; // nothing found: the placeholders stay
    lists.ClearGames();
    // Only gameList is set; the parallel lists stay empty after ClearGames.
    lists.gameList = std::move(names);
    return true;
}

bool GameListBuilder::LoadCache(const GameListSettings& settings, GameLists& lists) {
    auto text = fileSystem_.ReadFile(GameListCachePath(settings.configPath), ReadLimit::kList);
    if (!text)
        return false;
    auto cache = ParseGameListCache(*text);
    // The file text is dropped once parsed, before the extension cache is read.
    text.reset();
    if (!cache)
        return false;
    const auto& header = cache->header;
    // The sort flags are compared as text, exactly as WriteCache stored them.
    if (header.romDir != settings.romDir || header.sorted != settings.sorted ||
        header.sorted2 != settings.sorted2)
        return false;
    // The folder time is compared in the two halves FormatFolderTime gives, the same form
    // WriteCache stores.
    if (IsYes(settings.testFolderTime)) {
        FolderTimeHalves time = FormatFolderTime(fileSystem_.ModifiedTime(settings.romDir));
        if (header.timeHigh != time.high || header.timeLow != time.low)
            return false;
    }
    StringList extensions;
    // A missing extension cache leaves the list empty, which is accepted when MULTIEXTENSION is
    // not YES.
    if (auto text = fileSystem_.ReadFile(ExtensionCachePath(settings.configPath), ReadLimit::kList))
        extensions = ParseExtensionCache(*text);
    // Multi-extension games need their own extension at each position; a count that does not match
    // means the two files were not written together, so the folder is scanned again.
    if (IsYes(settings.multiExtension) && extensions.size() != cache->romNames.size())
        return false;
    // The header matched: only now is the list replaced, so a stale cache never costs the placeholders.
    lists.ClearGames();
    lists.gameList = std::move(cache->romNames);
    lists.extensionList = std::move(extensions);
    return true;
}

bool GameListBuilder::ScanRomFolder(const GameListSettings& settings, const GameMetadata& metadata,
                                    GameLists& lists) {
    const bool multi = IsYes(settings.multiExtension);
    std::vector<std::string> files = SortedFileNames(fileSystem_.ListFolder(settings.romDir));
    std::vector<std::string> single{settings.romExtension};
    // Without MULTIEXTENSION only ROMEXTENSION is matched. With it only the EXT list is matched,
    // which includes ROMEXTENSION only if EXT repeats it.
    const std::vector<std::string>& extensions = multi ? settings.ext : single;

    // The files of each pattern in turn, in a stable order, as the scan visits them.
    StringList names;
    StringList fileExtensions;
    {
        // The throttle lives in this block so that its destructor draws the final count before the
        // empty check and the sorting.
        Throttle throttle(*this, kScanProgressText);
        // Patterns form the outer loop, so names are grouped by pattern and ordered by file name
        // within each group. With EXT {"zip", "7z"} and the files a.7z and b.zip, the list is b
        // then a.
        for (const auto& extension : extensions) {
            for (const auto& file : files) {
                if (!MatchesExtension(file, extension))
                    continue;
                names.emplace_back(RomNameOf(file));
                if (multi)
                    fileExtensions.emplace_back(ExtensionOf(file));
                throttle.Step(names.size());
            }
        }
    }
    files.clear();
    // Returning before ClearGames keeps the placeholders for Build to show and to cache.
    if (names.empty()) {
        log_.Write("No Rom found.\r\n");
        return false;
    }

    std::vector<uint32_t> order;
    if (IsYes(settings.sorted)) {
        // SORTED takes precedence over SORTED2. order holds positions into names, not the names
        // themselves.
        order = InsertionSortOrderOf(names);
    } else if (IsYes(settings.sorted2)) {
        Throttle throttle(*this, multi ? kMultiExtensionTitlePassProgressText : kTitlePassProgressText);
        std::vector<std::string_view> titles;
        titles.reserve(names.size());
        for (const auto& name : names) {
            // Each position is sorted by its metadata title, while names keeps the rom names that
            // go into the list.
            titles.push_back(metadata.TitleOf(name));
            throttle.Step(titles.size());
        }
        order = InsertionSortOrderOf(titles);
    }

    lists.ClearGames();
    // With neither sort flag set, the scan order stands. Without MULTIEXTENSION fileExtensions is
    // empty, so extensionList stays empty too.
    if (order.empty()) {
        lists.gameList = std::move(names);
        lists.extensionList = std::move(fileExtensions);
        return true;
    }
    lists.gameList.reserve(names.size());
    for (uint32_t item : order)
        lists.gameList.push_back(std::move(names[item]));
    // The extensions are permuted by the same order, so each stays at its game's position.
    if (multi) {
        lists.extensionList.reserve(order.size());
        for (uint32_t item : order)
            lists.extensionList.push_back(std::move(fileExtensions[item]));
    }
    return true;
}

bool GameListBuilder::WriteCache(const GameListSettings& settings, const GameLists& lists) {
    // The same flags that stop LoadCache stop the write, so no cache is written that those flags
    // would keep from loading.
    if (IsYes(settings.isSelectionScreen) || IsNo(settings.dynaList))
        return false;
    FolderTimeHalves time = FormatFolderTime(fileSystem_.ModifiedTime(settings.romDir));
    // The header records what LoadCache compares: ROMDIR, SORTED, SORTED2 and the folder time.
    GameListCacheHeader header{settings.romDir, settings.sorted, settings.sorted2, time.high, time.low};
    std::string gamePath = GameListCachePath(settings.configPath);
    std::string extensionPath = ExtensionCachePath(settings.configPath);
    if (!fileSystem_.WriteFile(gamePath, FormatGameListCache(header, lists.gameList))) {
        log_.Write("Cannot write the game list cache " + gamePath + "\r\n");
        return false;
    }
    // The extension cache is written even when it is empty (without MULTIEXTENSION), so the pair
    // on disk comes from one build.
    if (!fileSystem_.WriteFile(extensionPath, FormatExtensionCache(lists.extensionList))) {
        // A game list cache without its extensions would give a multi-extension list wrong extensions.
        fileSystem_.Remove(gamePath);
        log_.Write("Cannot write the game list cache " + extensionPath + "\r\n");
        return false;
    }
    return true;
}

size_t GameListBuilder::ApplyExclusionList(const GameListSettings& settings, GameLists& lists) {
    auto lines = ReadNameLines(fileSystem_, settings.excludeList);
    if (!lines || lines->empty())
        return 0;
    // Each line removes the first entry of its name still in the list, so n lines of one name remove
    // its first n entries: one pass with a count per name gives the same list.
    std::unordered_map<std::string_view, size_t> pending;
    for (const auto& line : *lines)
        ++pending[RomNameOf(line)];
    std::vector<bool> remove(lists.gameList.size(), false);
    size_t removed = 0;
    for (size_t i = 0; i < lists.gameList.size(); ++i) {
        auto it = pending.find(lists.gameList[i]);
        if (it != pending.end() && it->second > 0) {
            --it->second;
            remove[i] = true;
            ++removed;
        }
    }
    if (removed == 0)
        return 0;
    // Each parallel list is compacted in place with the same marks, keeping its order. Positions
    // beyond the game list's length are never marked, so a longer list keeps its tail.
    // displayTexts is left out because SetDisplayTexts rebuilds it afterwards.
    for (StringList* list : {&lists.gameList, &lists.extensionList, &lists.fileNameList, &lists.titleList,
                             &lists.configurationList, &lists.reservedList}) {
        size_t kept = 0;
        for (size_t i = 0; i < list->size(); ++i) {
            if (i < remove.size() && remove[i])
                continue;
            if (kept != i)
                (*list)[kept] = std::move((*list)[i]);
            ++kept;
        }
        list->resize(kept);
    }
    return removed;
}

void GameListBuilder::ReadUserList(const GameListSettings& settings, GameLists& lists) {
    lists.userList.clear();
    lists.userExtensionList.clear();
    if (!IsYes(settings.useUserList))
        return;
    // The file is the configuration path, a dot, then USERLIST: "mame.cfg" with "fav" reads
    // "mame.cfg.fav".
    if (auto text = fileSystem_.ReadFile(settings.configPath + "." + settings.userList, ReadLimit::kList)) {
        for (auto& entry : ParseUserList(*text)) {
            lists.userList.push_back(std::move(entry.romName));
            lists.userExtensionList.push_back(std::move(entry.extension));
        }
    }
    // A missing or empty file gives the placeholder entry, with an empty extension so both lists
    // keep the same length.
    if (lists.userList.empty()) {
        lists.userList.emplace_back(kNoRomsInUserListEntry);
        lists.userExtensionList.emplace_back();
    }
}

void GameListBuilder::SetDisplayTexts(const GameListSettings& settings, const GameMetadata& metadata,
                                      GameLists& lists) {
    const bool enhanced = IsYes(settings.useEnhanceList);
    lists.displayTexts.clear();
    lists.displayTexts.reserve(lists.gameList.size());
    for (size_t i = 0; i < lists.gameList.size(); ++i) {
        // With the enhanced list, the title comes from titleList. A position past its end falls
        // back to the rom name, like a title missing from the metadata.
        std::string_view title = kNotFound;
        if (!enhanced)
            title = metadata.TitleOf(lists.gameList[i]);
        else if (i < lists.titleList.size())
            title = lists.titleList[i];
        lists.displayTexts.emplace_back(title == kNotFound ? std::string_view(lists.gameList[i]) : title);
    }
}

std::vector<std::string> GameListBuilder::ListMatching(std::string_view folder, std::string_view extension,
                                                       std::string_view emptyMessage) {
    std::vector<std::string> names;
    // Names come in sorted file name order, as RomNameOf derives them from each matching file.
    for (const auto& file : SortedFileNames(fileSystem_.ListFolder(folder))) {
        if (MatchesExtension(file, extension))
            names.emplace_back(RomNameOf(file));
    }
    if (names.empty())
        log_.Write(std::string(emptyMessage) + "\r\n");
    return names;
}

void GameListBuilder::BuildConfigFileList(GameLists& lists) {
    lists.configFileList.clear();
    for (auto& name : ListMatching("", "cfg", "No Cfg found.")) {
        // The comparison is exact and case-sensitive.
        if (name != "QuelixKeys")
            lists.configFileList.push_back(std::move(name));
    }
}

void GameListBuilder::BuildDatList(GameLists& lists) {
    lists.datList = ListMatching("", "dat", "No DAT found.");
}

bool GameListBuilder::ScanPlugNPlayModules(GameLists& lists) {
    auto names = ListMatching("PLUGNPLAY", "pnp", "No png found.");
    for (auto& name : names)
        lists.gameList.push_back(std::move(name));
    // The moved-from strings still count, so the size tells whether any module was found.
    return !names.empty();
}

} // namespace quelix
