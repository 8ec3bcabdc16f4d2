#pragma once
// The game list and its side lists: parallel lists of text, one position per game, which the menu,
// the launcher, the scripts and the plug-ins all read. They live for the whole run and are rebuilt
// in place at each configuration activation.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

using StringList = std::vector<std::string>;

// The entries a list shows when it has no game. They are texts for the player, never games: nothing
// launches them, and a rom file whose name is one of them is not listed.
inline constexpr std::string_view kNoRomsFoundEntry = "NO ROMS FOUND!";
inline constexpr std::string_view kExtensionEntryPrefix = "Extension:.";
inline constexpr std::string_view kNoRomsInUserListEntry = "NO ROMS IN USER LIST!";

// "NO ROMS FOUND!" or an "Extension:." entry.
bool IsPlaceholderEntry(std::string_view romName);

// One position read across the parallel lists; a list shorter than the game list gives "".
struct GameEntry {
    std::string romName;
    std::string extension;
    std::string fileName;
    std::string title;
    std::string configuration;
    std::string reserved;
};

struct GameLists {
    // Parallel, by game position.
    StringList gameList;          // rom names
    StringList extensionList;     // multi-extension scans, the extension cache and the enhanced list
    StringList fileNameList;      // enhanced list: rom file name with extension
    StringList titleList;         // enhanced list: titles
    StringList configurationList; // enhanced list: configuration file of each game
    StringList reservedList;      // enhanced list: reserved field
    // The menu's text for each game position, set at the end of each build (title, or rom name).
    StringList displayTexts;

    StringList userList;
    StringList userExtensionList;
    StringList customList; // filled by scripts only
    StringList customExtensionList;
    StringList similarList;
    StringList configFileList;
    StringList datList;
    StringList verticalList;
    StringList playQueue;

    // True when the game list holds the placeholder entries of a build that found no game ("NO ROMS
    // FOUND!", "Extension:." ...): the menu shows them, but attract mode, a random start and the
    // launcher must not take them for games.
    bool HoldsPlaceholders() const { return gameListPlaceholders && !gameList.empty(); }
    // True when the user list holds only its "NO ROMS IN USER LIST!" entry.
    bool UserListHoldsPlaceholder() const {
        return userList.size() == 1 && userList.front() == kNoRomsInUserListEntry;
    }
    // Set by the builder with the placeholders; ClearGames clears it.
    bool gameListPlaceholders = false;

    size_t Count() const { return gameList.size(); }
    GameEntry Entry(size_t position) const;

    // Empties the game list and the lists parallel to it (not the side lists).
    void ClearGames();
    // Removes one position from the game list and every parallel list long enough to hold it.
    void RemoveGameAt(size_t position);
};

} // namespace quelix
