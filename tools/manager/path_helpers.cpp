#include "tools/manager/path_helpers.h"

namespace quelix {

namespace {
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
} // namespace

bool IsAbsolutePath(std::string_view path) {
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && IsSeparator(path[0]));
}

std::string RelativeToFolder(std::string_view path, std::string_view folder) {
    while (folder.size() > 1 && IsSeparator(folder.back()))
        folder.remove_suffix(1);
    if (folder.empty() || path.substr(0, folder.size()) != folder)
        return std::string(path);
    std::string_view rest = path.substr(folder.size());
    if (rest.empty())
        return ".";
    if (!IsSeparator(rest.front()))
        return std::string(path); // "C:\Cab\Front2" is not inside "C:\Cab\Front"
    rest.remove_prefix(1);
    return rest.empty() ? std::string(".") : std::string(rest);
}

AutomaticListNames ListNamesFor(std::string_view configPath, std::string_view managerFolder, bool multiEmulator) {
    const std::string path(configPath);
    return {path + (multiEmulator ? ".multiemulist.txt" : ".gamelist.txt"),
            RelativeToFolder(path + ".Excludelist.txt", managerFolder)};
}

} // namespace quelix
