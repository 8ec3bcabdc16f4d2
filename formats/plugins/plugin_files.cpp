#include "formats/plugins/plugin_files.h"

#include "platform/text.h"

namespace quelix {

namespace {

// Each line without its line end, LF or CR LF.
template <typename Visit>
void EachLine(std::string_view text, Visit visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line);
        start = end + 1;
    }
}

} // namespace

std::vector<std::string> ParseActivationList(std::string_view text) {
    std::vector<std::string> names;
    EachLine(text, [&](std::string_view line) {
        if (!line.empty())
            names.emplace_back(line);
    });
    return names;
}

std::string FormatActivationList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        // A name is one line: line ends inside it would make two entries.
        for (char c : name) {
            if (c != '\r' && c != '\n')
                text += c;
        }
        text += "\r\n";
    }
    return text;
}

std::string ActivationListPath(std::string_view pluginFolder, std::string_view configurationPath) {
    const size_t slash = configurationPath.find_last_of('\\');
    const std::string_view name = slash == std::string_view::npos ? configurationPath : configurationPath.substr(slash + 1);
    std::string path(pluginFolder);
    // Folder values end with "\" already: one separator, not two.
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    return path + std::string(name) + std::string(kActivationListSuffix);
}

std::string PluginSettingsFileName(std::string_view pluginFileName) {
    // The name only: a "." in a folder of the path is no extension.
    const size_t separator = pluginFileName.find_last_of("\\/");
    const size_t dot = pluginFileName.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
    std::string name(hasExtension ? pluginFileName.substr(0, dot) : pluginFileName);
    name += kPluginSettingsExtension;
    return name;
}

std::vector<std::pair<std::string, std::string>> ParsePluginSettings(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> settings;
    EachLine(text, [&](std::string_view line) {
        if (line.substr(0, 2) == "//")
            return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return;
        settings.emplace_back(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    });
    return settings;
}

std::string FormatPluginSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string text;
    auto oneLine = [&](const std::string& part) {
        for (char c : part) {
            if (c != '\r' && c != '\n')
                text += c;
        }
    };
    for (const auto& [key, value] : settings) {
        // The key ends at the first "=": one inside it would move the split.
        for (char c : key) {
            if (c != '\r' && c != '\n' && c != '=')
                text += c;
        }
        text += '=';
        oneLine(value);
        text += "\r\n";
    }
    return text;
}

bool IsPluginFileName(std::string_view name) {
    if (name.size() <= kPluginExtension.size())
        return false;
    return LowerCase1252(name.substr(name.size() - kPluginExtension.size())) == kPluginExtension;
}

bool PluginNameLess(std::string_view a, std::string_view b) {
    const std::string x = LowerCase1252(a);
    const std::string y = LowerCase1252(b);
    if (x != y)
        return x < y;
    return a < b;
}

} // namespace quelix
