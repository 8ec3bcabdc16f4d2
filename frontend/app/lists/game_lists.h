#pragma once
// The game list and its side lists: parallel lists of text, one position per game, which the menu,
// the launcher, the scripts and the plug-ins all read. They live for the whole run and are rebuilt
// in place at each configuration activation.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

using StringList = std::vector<std::string>;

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

    size_t Count() const { return gameList.size(); }
    GameEntry Entry(size_t position) const;

    // Empties the game list and the lists parallel to it (not the side lists).
    void ClearGames();
    // Removes one position from the game list and every parallel list long enough to hold it.
    void RemoveGameAt(size_t position);
};

} // namespace quelix
