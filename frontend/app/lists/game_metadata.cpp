#include "frontend/app/lists/game_metadata.h"

#include "formats/lists/game_list_files.h"
#include "platform/file_system.h"
#include "platform/text.h"

#include <unordered_map>

namespace quelix {

bool GameMetadata::ReadIfChanged(FileSystem& fileSystem, const std::string& path, KeyValueList& list,
                                 Source& source) {
    std::optional<int64_t> time = fileSystem.ModifiedTime(path);
    // A missing time (no file) is never "unchanged": the file is looked for again.
    if (time && source.time == time && source.path == path && source.generation == list.Generation())
        return true;
    // The time is taken before the read: a file replaced in between is parsed again next time.
    ++parseCount_;
    bool read = ReadKeyValueList(fileSystem, path, list);
    source = {path, read ? time : std::nullopt, list.Generation()};
    return read;
}

void GameMetadata::ReadCloneList(FileSystem& fileSystem, std::string_view metadataDir) {
    std::string path = std::string(metadataDir) + std::string(kCloneListFileName);
    if (!fileSystem.IsFile(path)) {
        cloneList.Clear();
        cloneListLoaded = false;
        return;
    }
    cloneListLoaded = ReadIfChanged(fileSystem, path, cloneList, cloneListSource_);
}

void GameMetadata::ReadFullList(FileSystem& fileSystem, std::string_view metadataDir) {
    ReadIfChanged(fileSystem, std::string(metadataDir) + std::string(kFullListFileName), fullList,
                  fullListSource_);
}

void GameMetadata::ReadTranslationList(FileSystem& fileSystem, std::string_view useTransFile,
                                       std::string_view transFile) {
    if (useTransFile == "YES")
        ReadIfChanged(fileSystem, std::string(transFile), translationList, translationSource_);
}

std::string_view GameMetadata::DisplayTitleOf(std::string_view romName) const {
    std::string_view title = TitleOf(romName);
    return title == kNotFound ? romName : title;
}

std::string_view GameMetadata::ParentOf(std::string_view romName) const {
    if (!cloneListLoaded)
        return {};
    std::string_view parent = cloneList.LookUp(romName);
    return parent == kNotFound ? std::string_view() : parent;
}

std::string FindParentRom(const GameMetadata& metadata, std::string_view romName, GameLists& lists) {
    std::string_view found = metadata.cloneList.LookUp(romName);
    std::string parent(found == kNotFound ? romName : found);
    lists.similarList.clear();
    // The clones of the parent are few; one pass over the game list tells which of them it holds.
    // Scripts may have replaced the game list since it was built, so nothing about it is cached.
    const auto& pairs = metadata.cloneList.Pairs();
    std::vector<uint32_t> clones = metadata.cloneList.PositionsWithValue(parent);
    if (clones.empty())
        return parent;
    std::unordered_map<std::string, bool> inGameList;
    for (uint32_t position : clones)
        inGameList.emplace(LowerCase1252(pairs[position].key), false);
    for (const auto& name : lists.gameList) {
        auto it = inGameList.find(name);
        if (it != inGameList.end())
            it->second = true;
    }
    for (uint32_t position : clones) {
        if (inGameList[LowerCase1252(pairs[position].key)])
            lists.similarList.emplace_back(pairs[position].key);
    }
    return parent;
}

bool VerticalGames::Read(FileSystem& fileSystem, std::string_view metadataDir, StringList& verticalList) {
    auto text = fileSystem.ReadFile(std::string(metadataDir) + std::string(kVerticalListFileName), ReadLimit::kList);
    if (!text)
        return false;
    verticalList = ParseVerticalList(*text);
    names_.clear();
    names_.insert(verticalList.begin(), verticalList.end());
    return true;
}

bool VerticalGames::IsVertical(std::string_view romName) const {
    return names_.count(UpperCase1252(romName)) > 0;
}

} // namespace quelix
