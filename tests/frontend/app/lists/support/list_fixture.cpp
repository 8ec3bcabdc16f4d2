#include "list_fixture.h"

namespace quelix::testing {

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
