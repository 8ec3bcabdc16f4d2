#pragma once
// What list building needs from the active configuration, named after the configuration keys. Flags
// hold the text as configured: each use compares it with "YES" or "NO" exactly, as the configuration
// files have always been read (a "yes" in lower case is neither). The defaults are the configuration's.
#include "formats/config/front_end_config.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct GameListSettings {
    std::string configPath;                       // the active configuration file, as activated ("mame.cfg")
    std::string romDir = ConfigDefaults().ROMDIR; // with its final "\"
    std::string romExtension = ConfigDefaults().ROMEXTENSION;
    std::vector<std::string> ext; // EXT, in order
    std::string multiExtension = ConfigDefaults().MULTIEXTENSION.Text();
    std::string sorted = ConfigDefaults().SORTED.Text();
    std::string sorted2 = ConfigDefaults().SORTED2.Text();
    std::string useGameList = ConfigDefaults().USEGAMELIST.Text();
    std::string useEnhanceList = ConfigDefaults().USEENHANCELIST.Text();
    std::string gameList = ConfigDefaults().GAMELIST;
    std::string checkGame = ConfigDefaults().CHECKGAME.Text();
    std::string dynaList = ConfigDefaults().DYNALIST.Text();
    std::string testFolderTime = ConfigDefaults().TESTFOLDERTIME.Text();
    std::string isSelectionScreen = ConfigDefaults().ISSELECTIONSCREEN.Text();
    std::string excludeList = ConfigDefaults().EXCLUDELIST;
    std::string useUserList = ConfigDefaults().USEUSERLIST.Text();
    std::string userList = ConfigDefaults().USERLIST;
    std::string startOnFavorite = ConfigDefaults().STARTONFAVORITE.Text();
    std::string snapExtension = ConfigDefaults().SNAPEXTENSION;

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
