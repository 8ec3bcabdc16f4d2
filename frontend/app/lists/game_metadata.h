#pragma once
// Titles, clone parents, rom-name translations and vertical games: the metadata files read at each
// configuration activation, and the look-ups the menu, the launcher and the scripts make in them.
#include "formats/lists/key_value_list.h"
#include "frontend/app/lists/game_lists.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace quelix {

class FileSystem;

inline constexpr std::string_view kFullListFileName = "fulllist.txt";
inline constexpr std::string_view kCloneListFileName = "clonelist.txt";
inline constexpr std::string_view kVerticalListFileName = "VERTICAL_LIST.txt";
inline constexpr std::string_view kNoTranslatorText = "CONFIG DOESN'T USE ROMNAME TRANSLATOR";

struct GameMetadata {
    KeyValueList fullList;
    KeyValueList cloneList;
    KeyValueList translationList;
    bool cloneListLoaded = false;

    // The three lists are read at every activation, but a file is parsed again only when it changed:
    // a list read from the same path, whose file has kept its last-write time and which nobody
    // changed since, is kept as it is. The title list of a full machine set is megabytes.

    // The clone list, when loaded (cleared flag and empty list otherwise). metadataDir ends with "\".
    void ReadCloneList(FileSystem& fileSystem, std::string_view metadataDir);
    void ReadFullList(FileSystem& fileSystem, std::string_view metadataDir);
    // With useTransFile "YES", the file named by transFile; otherwise the translation list is left as is.
    void ReadTranslationList(FileSystem& fileSystem, std::string_view useTransFile,
                             std::string_view transFile);
    // How many times a list file was parsed (not kept) by the three readers above.
    int ParseCount() const { return parseCount_; }

    // The full-list title, or "NOT_FOUND" (what the title sort and the filter search use).
    std::string_view TitleOf(std::string_view romName) const { return fullList.LookUp(romName); }
    // TitleOf for every rom name of a list at once (several times faster than one by one).
    void TitlesOf(const StringList& romNames, std::vector<std::string_view>& titles) const {
        fullList.LookUpMany(romNames, titles);
    }
    // What the menu shows: the title, or the rom name when the full list has none.
    std::string_view DisplayTitleOf(std::string_view romName) const;
    // The parent of a clone, or "" when no clone list is loaded or the rom has no parent.
    std::string_view ParentOf(std::string_view romName) const;
    // The launch argument of a rom through the translation list, or "NOT_FOUND" (the launch is then
    // cancelled).
    std::string_view TranslationOf(std::string_view romName) const { return translationList.LookUp(romName); }

private:
    // The file a list was last parsed from, with its last-write time and the list's generation then.
    struct Source {
        std::string path;
        std::optional<int64_t> time;
        uint64_t generation = 0;
    };
    // Reads path into list unless list still holds what source says it was read from; false when the
    // file could not be read.
    bool ReadIfChanged(FileSystem& fileSystem, const std::string& path, KeyValueList& list, Source& source);

    Source fullListSource_;
    Source cloneListSource_;
    Source translationSource_;
    int parseCount_ = 0;
};

// The script method Find_ParentRom: the parent of romName (romName itself when the clone list has
// none), and the similar list refilled with the upper-cased clones of that parent whose lower-cased
// name is in the game list, in clone-list order.
std::string FindParentRom(const GameMetadata& metadata, std::string_view romName, GameLists& lists);

// The vertical list, and a set for its exact look-ups.
class VerticalGames {
public:
    // Refills the list from metadataDir + "VERTICAL_LIST.txt" when the file exists; false otherwise
    // (the list then stays as it was).
    bool Read(FileSystem& fileSystem, std::string_view metadataDir, StringList& verticalList);
    // Exact comparison with the upper-cased rom name (a line with a trailing blank never matches).
    bool IsVertical(std::string_view romName) const;

private:
    std::unordered_set<std::string> names_;
};

} // namespace quelix
