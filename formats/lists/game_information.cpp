#include "formats/lists/game_information.h"

#include "platform/file_system.h"
#include "platform/text.h"

namespace quelix {

namespace {

// True when the upper-cased line contains needle (already upper case), without copying the line.
bool ContainsUpper(std::string_view line, std::string_view needle) {
    if (needle.empty())
        return true;
    if (line.size() < needle.size())
        return false;
    for (size_t at = 0; at + needle.size() <= line.size(); ++at) {
        size_t i = 0;
        while (i < needle.size() && UpperChar1252(line[at + i]) == needle[i])
            ++i;
        if (i == needle.size())
            return true;
    }
    return false;
}

void AddWrapped(std::string_view line, std::vector<std::string>& lines) {
    if (line.empty()) {
        lines.emplace_back();
        return;
    }
    for (size_t at = 0; at < line.size(); at += kGameInformationLineWidth)
        lines.emplace_back(line.substr(at, kGameInformationLineWidth));
}

} // namespace

std::vector<std::string> ParseGameInformation(std::string_view datText, std::string_view romName) {
    std::vector<std::string> lines;
    const std::string upperRom = UpperCase1252(romName);
    bool inside = false;
    bool done = false;
    ForEachLine(datText, [&](std::string_view line) {
        if (done)
            return;
        bool info = ContainsUpper(line, "$INFO");
        if (!inside) {
            if (info && ContainsUpper(line, upperRom))
                inside = true;
            return;
        }
        if (info) {
            done = true;
            return;
        }
        if (!line.empty() && line[0] == '$')
            return;
        AddWrapped(line, lines);
    });
    if (lines.empty())
        lines.push_back(std::string(kNoInformationText) + upperRom);
    return lines;
}

std::vector<std::string> ReadGameInformation(FileSystem& fileSystem, std::string_view datPath,
                                             std::string_view romName) {
    auto text = fileSystem.ReadFile(datPath, ReadLimit::kList);
    return ParseGameInformation(text ? std::string_view(*text) : std::string_view(), romName);
}

} // namespace quelix
