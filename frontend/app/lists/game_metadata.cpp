#include "frontend/app/lists/game_metadata.h"

#include "formats/lists/game_list_files.h"
#include "platform/file_system.h"
#include "platform/text.h"

#include <unordered_map>

namespace quelix {

void GameMetadata::ReadCloneList(FileSystem& fileSystem, std::string_view metadataDir) {
    cloneList.Clear();
    cloneListLoaded = false;
    std::string path = std::string(metadataDir) + std::string(kCloneListFileName);
    if (fileSystem.IsFile(path))
        cloneListLoaded = ReadKeyValueList(fileSystem, path, cloneList);
}

void GameMetadata::ReadFullList(FileSystem& fileSystem, std::string_view metadataDir) {
    ReadKeyValueList(fileSystem, std::string(metadataDir) + std::string(kFullListFileName), fullList);
}

void GameMetadata::ReadTranslationList(FileSystem& fileSystem, std::string_view useTransFile,
                                       std::string_view transFile) {
    if (useTransFile == "YES")
        ReadKeyValueList(fileSystem, transFile, translationList);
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
            lists.similarList.push_back(pairs[position].key);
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
