#pragma once
// The game list and its side lists in the running front end: built at each activation from the
// active configuration, with the building notice drawn on the screen.
#include "frontend/app/hooks.h"
#include "frontend/app/lists/game_list_builder.h"


namespace quelix {

class Clock;
class DebugOutput;
class FileSystem;
class Screen;
struct FrontEndState;

class ListSubsystem final : public ListHooks, public GameListProgress {
public:
    // The lists read the active configuration and draw the building notice on the screen.
    ListSubsystem(FileSystem& files, Clock& clock, DebugOutput& log, Screen& screen, const FrontEndState& state);

    void AddPlugNPlayModule(std::string_view name) override;
    void ReadVerticalList() override;
    void BuildConfigurationFileList() override;
    void BuildDatList() override;
    void ReadCloneList() override;
    void ReadTitleList() override;
    void ReadTranslationFile() override;
    void BuildGameList() override;
    size_t GameCount() const override { return lists_.Count(); }
    std::string RomName(size_t index) const override;
    std::string FileName(size_t index) const override;
    size_t ConfigurationFileCount() const override { return lists_.configFileList.size(); }
    size_t DatFileCount() const override { return lists_.datList.size(); }
    // Also when the placeholders came from a cache written by a scan that found nothing.
    bool PlaceholdersOnly() const override { return lists_.HoldsPlaceholders(); }

    void ShowBuildingNotice() override;
    void ShowProgress(std::string_view progressText, size_t count) override;

    GameLists& Lists() { return lists_; }
    const GameLists& Lists() const { return lists_; }
    const GameMetadata& Metadata() const { return metadata_; }
    const VerticalGames& Vertical() const { return vertical_; }

private:
    GameListSettings SettingsFromConfig() const;

    FileSystem& files_;
    Screen& screen_;
    const FrontEndState& state_;
    GameLists lists_;
    GameMetadata metadata_;
    VerticalGames vertical_;
    GameListBuildResult lastBuild_;
    bool built_ = false;
    GameListBuilder builder_;
};

} // namespace quelix
