#include "tools/manager/plugin_files.h"

#include "platform/text.h"

namespace quelix {

std::string ActivationListName(std::string_view configurationPath) {
    const size_t separator = configurationPath.find_last_of("\\/");
    std::string name(separator == std::string_view::npos ? configurationPath : configurationPath.substr(separator + 1));
    name += ".plugin.load";
    return name;
}

PluginKeyEntry PluginKeyEntryOf(std::string_view key) {
    const std::string upper = UpperCase1252(key);
    PluginKeyEntry entry;
    entry.keyCode = upper.find("KEYCODE") != std::string::npos;
    const size_t dir = upper.find("DIR");
    entry.folder = dir != std::string::npos && dir + 3 == upper.size();
    const size_t file = upper.find("FILE");
    entry.file = file != std::string::npos;
    if (entry.file) {
        std::string_view rest = std::string_view(key).substr(file + 4);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        while (!rest.empty() && rest.back() == ' ')
            rest.remove_suffix(1);
        const std::string extension = rest.empty() ? std::string("*") : std::string(rest);
        entry.fileFilter = extension + " File|*." + extension;
    }
    return entry;
}

} // namespace quelix
