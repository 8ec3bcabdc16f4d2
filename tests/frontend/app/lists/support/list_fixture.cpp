#include "list_fixture.h"

#include "platform/text.h"

#include <algorithm>

namespace quelix::testing {

std::optional<std::vector<FolderEntry>> BrokenListingFileSystem::TryListFolder(std::string_view folder,
                                                                               FileError* error) {
    auto entries = inner_.TryListFolder(folder, error);
    std::string_view trimmed = folder;
    while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/'))
        trimmed.remove_suffix(1);
    if (!EqualsIgnoreCase1252(trimmed, folder_))
        return entries;
    if (error)
        *error = FileError::Unreadable;
    if (!kept_ || !entries)
        return std::nullopt;
    entries->resize(std::min(*kept_, entries->size()));
    return entries;
}

ListFixture::ListFixture() {
    settings.configPath = "mame.cfg";
    settings.romDir = "C:\\roms\\";
    fs.CreateFolder("C:\\roms");
}

void ListFixture::AddRoms(const std::vector<std::string>& fileNames, const std::string& folder) {
    for (const auto& name : fileNames)
        fs.AddFile(folder + name, "");
}

void ListFixture::SetFullList(const std::string& text) {
    fs.AddFile("C:\\meta\\FullList.txt", text);
    metadata.ReadFullList(fs, "C:\\meta\\");
}

GameListBuildResult ListFixture::Build(GameListProgress* withProgress) {
    GameListBuilder builder(fs, clock, log, withProgress);
    return builder.Build(settings, metadata, lists);
}

} // namespace quelix::testing
