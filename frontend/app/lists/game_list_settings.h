#pragma once
// What list building needs from the active configuration, named after the configuration keys. Flags
// hold the text as configured: each use compares it with "YES" or "NO" exactly, as the configuration
// files have always been read (a "yes" in lower case is neither).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct GameListSettings {
    std::string configPath;                  // the active configuration file, as activated ("mame.cfg")
    std::string romDir = "C:\\Mame\\ROMS\\"; // ROMDIR, with its final "\"
    std::string romExtension = "ZIP";        // ROMEXTENSION
    std::vector<std::string> ext;            // EXT, in order
    std::string multiExtension = "NO";       // MULTIEXTENSION
    std::string sorted = "YES";              // SORTED
    std::string sorted2 = "NO";              // SORTED2
    std::string useGameList = "NO";          // USEGAMELIST
    std::string useEnhanceList = "NO";       // USEENHANCELIST
    std::string gameList = "RomList.txt";    // GAMELIST
    std::string checkGame = "YES";           // CHECKGAME
    std::string dynaList = "YES";            // DYNALIST
    std::string testFolderTime = "YES";      // TESTFOLDERTIME
    std::string isSelectionScreen = "NO";    // ISSELECTIONSCREEN
    std::string excludeList = "EXCLUDE.TXT"; // EXCLUDELIST
    std::string useUserList = "NO";          // USEUSERLIST
    std::string userList = "FAVORITES";      // USERLIST
    std::string startOnFavorite = "NO";      // STARTONFAVORITE
    std::string snapExtension = "PNG";       // SNAPEXTENSION

    bool previewMode = false;   // the front end runs a layout preview
    bool plugNPlayMode = false; // plug'n play mode is on

    // LookUpConfigKey(path, key): the value of key in another configuration file, "" when absent.
    // Used for the media folders of multi-emulator entries.
    std::function<std::string(std::string_view path, std::string_view key)> lookUpConfigKey;
};

inline bool IsYes(std::string_view flag) {
    return flag == "YES";
}
inline bool IsNo(std::string_view flag) {
    return flag == "NO";
}

} // namespace quelix
