#include "tools/manager/exception_roms.h"

#include "platform/text.h"
#include "tools/manager/game_list_editor.h"

#include <algorithm>
#include <unordered_set>

namespace quelix {

std::vector<std::string> ExceptionRomNames(const std::vector<std::string>& folderFiles,
                                           const std::vector<std::string>& gameList) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen; // lower-cased
    auto take = [&](const std::string& file) {
        if (file.rfind("//", 0) == 0)
            return;
        const size_t dot = file.rfind('.');
        std::string name = dot == std::string::npos ? file : file.substr(0, dot);
        if (name.empty())
            return;
        if (seen.insert(LowerCase1252(name)).second)
            names.push_back(std::move(name));
    };
    for (const std::string& file : gameList)
        take(file);
    for (const std::string& file : folderFiles)
        take(file);
    std::stable_sort(names.begin(), names.end(), NameLess);
    return names;
}

} // namespace quelix
