#include "formats/lists/game_list_files.h"

#include "formats/lists/rom_name.h"
#include "platform/file_system.h"
#include "platform/text.h"

namespace quelix {

EnhancedListEntry ParseEnhancedListLine(std::string_view line) {
    constexpr size_t kNone = std::string_view::npos;
    auto findFrom = [&](std::string_view separator, size_t from) {
        size_t at = line.find(separator);
        if (at != kNone && at < from)
            at = line.find(separator, from);
        return at;
    };
    EnhancedListEntry entry;
    size_t title = line.find(kEnhancedTitleSeparator);
    if (title == kNone) {
        entry.title = std::string(line);
        return entry;
    }
    entry.title = std::string(line.substr(0, title));
    size_t afterTitle = title + kEnhancedTitleSeparator.size();
    size_t configuration = findFrom(kEnhancedConfigurationSeparator, afterTitle);
    if (configuration == kNone) {
        entry.configuration = std::string(line.substr(afterTitle));
        return entry;
    }
    entry.configuration = std::string(line.substr(afterTitle, configuration - afterTitle));
    size_t afterConfiguration = configuration + kEnhancedConfigurationSeparator.size();
    size_t reserved = findFrom(kEnhancedReservedSeparator, afterConfiguration);
    if (reserved == kNone) {
        entry.reserved = std::string(line.substr(afterConfiguration));
        return entry;
    }
    entry.reserved = std::string(line.substr(afterConfiguration, reserved - afterConfiguration));
    entry.fileName = std::string(line.substr(reserved + kEnhancedReservedSeparator.size()));
    return entry;
}

std::string FormatEnhancedListLine(const EnhancedListEntry& entry) {
    std::string line = entry.title;
    line += kEnhancedTitleSeparator;
    line += entry.configuration;
    line += kEnhancedConfigurationSeparator;
    line += entry.reserved;
    line += kEnhancedReservedSeparator;
    line += entry.fileName;
    return line;
}

std::vector<EnhancedListEntry> ParseEnhancedList(std::string_view text) {
    std::vector<EnhancedListEntry> entries;
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty())
            entries.push_back(ParseEnhancedListLine(line));
    });
    return entries;
}

std::string FormatEnhancedList(const std::vector<EnhancedListEntry>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        out += FormatEnhancedListLine(entry);
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> ParseNameLines(std::string_view text) {
    std::vector<std::string> names;
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty())
            names.emplace_back(line);
    });
    return names;
}

std::string FormatNameLines(const std::vector<std::string>& names) {
    return JoinLines(names);
}

std::optional<std::vector<std::string>> ReadNameLines(FileSystem& fileSystem, std::string_view path) {
    auto text = fileSystem.ReadFile(path, ReadLimit::kList);
    if (!text)
        return std::nullopt;
    return ParseNameLines(*text);
}

std::vector<UserListEntry> ParseUserList(std::string_view text) {
    std::vector<UserListEntry> entries;
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty())
            entries.push_back({std::string(RomNameOf(line)), std::string(ExtensionOf(line))});
    });
    return entries;
}

std::string FormatUserList(const std::vector<UserListEntry>& entries) {
    std::string out;
    for (const auto& entry : entries) {
        out += entry.romName;
        out += '.';
        out += entry.extension;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> ParseVerticalList(std::string_view text) {
    std::vector<std::string> names;
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty())
            names.push_back(UpperCase1252(line));
    });
    return names;
}

} // namespace quelix
