#pragma once
// Paths as the configuration files write them, made relative to the front end's folder.
#include <string>
#include <string_view>

namespace quelix {

// A drive path ("C:...") or a path from the root ("\..." or "/...").
bool IsAbsolutePath(std::string_view path);
// path without the prefix folder + one separator ("\" or "/"); "." when path is the folder itself
// (with or without a final separator); path unchanged when it does not start that way. Only a
// prefix counts: a folder named somewhere inside the path is left alone.
std::string RelativeToFolder(std::string_view path, std::string_view folder);

// The list names the manager chooses itself for a configuration: the exclusion list beside it
// (relative to the manager's folder when it is inside it), the game list beside it as given.
struct AutomaticListNames {
    std::string gameList;
    std::string excludeList;
};
AutomaticListNames ListNamesFor(std::string_view configPath, std::string_view managerFolder, bool multiEmulator);

} // namespace quelix
