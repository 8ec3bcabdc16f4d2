#include "frontend/app/list_subsystem.h"

#include "frontend/app/front_end_state.h"
#include "frontend/app/screen.h"

namespace quelix {

ListSubsystem::ListSubsystem(FileSystem& files, Clock& clock, DebugOutput& log, Screen& screen,
                             const FrontEndState& state)
    : files_(files), screen_(screen), state_(state), builder_(files, clock, log, this) {}

GameListSettings ListSubsystem::SettingsFromConfig() const {
    const FrontEndConfig& config = state_.Config();
    GameListSettings settings;
    settings.configPath = config.path;
    settings.romDir = config.ROMDIR;
    settings.romExtension = config.ROMEXTENSION;
    settings.ext = config.EXT;
    settings.multiExtension = config.MULTIEXTENSION.Text();
    settings.sorted = config.SORTED.Text();
    settings.sorted2 = config.SORTED2.Text();
    settings.useGameList = config.USEGAMELIST.Text();
    settings.useEnhanceList = config.USEENHANCELIST.Text();
    settings.gameList = config.GAMELIST;
    settings.checkGame = config.CHECKGAME.Text();
    settings.dynaList = config.DYNALIST.Text();
    settings.testFolderTime = config.TESTFOLDERTIME.Text();
    settings.isSelectionScreen = config.ISSELECTIONSCREEN.Text();
    settings.excludeList = config.EXCLUDELIST;
    settings.useUserList = config.USEUSERLIST.Text();
    settings.userList = config.USERLIST;
    settings.startOnFavorite = config.STARTONFAVORITE.Text();
    settings.snapExtension = config.SNAPEXTENSION;
    settings.previewMode = state_.flags.preview;
    settings.plugNPlayMode = state_.flags.plugNPlay;
    FileSystem& files = files_;
    settings.lookUpConfigKey = [&files](std::string_view path, std::string_view key) {
        return LookUpConfigKey(files, path, key);
    };
    return settings;
}

void ListSubsystem::AddPlugNPlayModule(std::string_view name) {
    lists_.gameList.emplace_back(name);
}

void ListSubsystem::ReadVerticalList() {
    vertical_.Read(files_, state_.Config().METADATADIR, lists_.verticalList);
}

void ListSubsystem::BuildConfigurationFileList() {
    builder_.BuildConfigFileList(lists_);
}

void ListSubsystem::BuildDatList() {
    builder_.BuildDatList(lists_);
}

void ListSubsystem::ReadCloneList() {
    metadata_.ReadCloneList(files_, state_.Config().METADATADIR);
}

void ListSubsystem::ReadTitleList() {
    metadata_.ReadFullList(files_, state_.Config().METADATADIR);
}

void ListSubsystem::ReadTranslationFile() {
    const FrontEndConfig& config = state_.Config();
    metadata_.ReadTranslationList(files_, config.USETRANSFILE.Text(), config.TRANSFILE);
}

void ListSubsystem::BuildGameList() {
    lastBuild_ = builder_.Build(SettingsFromConfig(), metadata_, lists_);
    built_ = true;
}

std::string ListSubsystem::RomName(size_t index) const {
    return index < lists_.gameList.size() ? lists_.gameList[index] : std::string();
}

std::string ListSubsystem::FileName(size_t index) const {
    GameEntry entry = lists_.Entry(index);
    if (!entry.fileName.empty())
        return entry.fileName;
    const std::string& extension =
        entry.extension.empty() ? state_.Config().ROMEXTENSION : entry.extension;
    return entry.romName + "." + extension;
}

void ListSubsystem::ShowBuildingNotice() {
    Screen& screen = screen_;
    if (!screen.Usable())
        return;
    screen.Clear();
    for (const NoticeLine& line : kBuildingNoticeLines)
        screen.DrawText(10, line.y, line.text, 10, line.colour);
    screen.Present(1);
}

void ListSubsystem::ShowProgress(std::string_view progressText, size_t count) {
    Screen& screen = screen_;
    if (!screen.Usable())
        return;
    screen.Clear();
    for (const NoticeLine& line : kProgressNoticeLines)
        screen.DrawText(10, line.y, line.text, 10, line.colour);
    screen.DrawText(10, kProgressY, std::string(progressText) + std::to_string(count), 10, kProgressColour);
    screen.Present(1);
}

} // namespace quelix
