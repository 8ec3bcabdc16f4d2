#include "frontend/app/list_subsystem.h"

#include "frontend/app/front_end.h"

namespace quelix {

void ListSubsystem::Attach(FrontEnd& frontEnd) {
    frontEnd_ = &frontEnd;
}

GameListBuilder& ListSubsystem::Builder() {
    if (!builder_) {
        Services& services = frontEnd_->GetServices();
        builder_ = std::make_unique<GameListBuilder>(services.files, services.clock, services.log, this);
    }
    return *builder_;
}

GameListSettings ListSubsystem::SettingsFromConfig() const {
    const FrontEndConfig& config = frontEnd_->Config();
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
    settings.previewMode = frontEnd_->Flags().preview;
    settings.plugNPlayMode = frontEnd_->Flags().plugNPlay;
    FileSystem& files = frontEnd_->GetServices().files;
    settings.lookUpConfigKey = [&files](std::string_view path, std::string_view key) {
        return LookUpConfigKey(files, path, key);
    };
    return settings;
}

void ListSubsystem::AddPlugNPlayModule(std::string_view name) {
    lists_.gameList.emplace_back(name);
}

void ListSubsystem::ReadVerticalList() {
    vertical_.Read(frontEnd_->GetServices().files, frontEnd_->Config().METADATADIR, lists_.verticalList);
}

void ListSubsystem::BuildConfigurationFileList() {
    Builder().BuildConfigFileList(lists_);
}

void ListSubsystem::BuildDatList() {
    Builder().BuildDatList(lists_);
}

void ListSubsystem::ReadCloneList() {
    metadata_.ReadCloneList(frontEnd_->GetServices().files, frontEnd_->Config().METADATADIR);
}

void ListSubsystem::ReadTitleList() {
    metadata_.ReadFullList(frontEnd_->GetServices().files, frontEnd_->Config().METADATADIR);
}

void ListSubsystem::ReadTranslationFile() {
    const FrontEndConfig& config = frontEnd_->Config();
    metadata_.ReadTranslationList(frontEnd_->GetServices().files, config.USETRANSFILE.Text(), config.TRANSFILE);
}

void ListSubsystem::BuildGameList() {
    lastBuild_ = Builder().Build(SettingsFromConfig(), metadata_, lists_);
}

std::string ListSubsystem::RomName(size_t index) const {
    return index < lists_.gameList.size() ? lists_.gameList[index] : std::string();
}

std::string ListSubsystem::FileName(size_t index) const {
    GameEntry entry = lists_.Entry(index);
    if (!entry.fileName.empty())
        return entry.fileName;
    const std::string& extension =
        entry.extension.empty() ? frontEnd_->Config().ROMEXTENSION : entry.extension;
    return entry.romName + "." + extension;
}

void ListSubsystem::ShowBuildingNotice() {
    Screen& screen = frontEnd_->GetServices().screen;
    if (!screen.Usable())
        return;
    screen.Clear();
    for (const NoticeLine& line : kBuildingNoticeLines)
        screen.DrawText(10, line.y, line.text, 10, line.colour);
    screen.Present(1);
}

void ListSubsystem::ShowProgress(std::string_view progressText, size_t count) {
    Screen& screen = frontEnd_->GetServices().screen;
    if (!screen.Usable())
        return;
    screen.Clear();
    for (const NoticeLine& line : kProgressNoticeLines)
        screen.DrawText(10, line.y, line.text, 10, line.colour);
    screen.DrawText(10, kProgressY, std::string(progressText) + std::to_string(count), 10, kProgressColour);
    screen.Present(1);
}

} // namespace quelix
