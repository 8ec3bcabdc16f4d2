#pragma once
// Browsing the list: the list view moved by entries, pages and letters, turbo browsing, the position
// memory file, favourites (the user list), the custom list, the play queue and the click zones. Each
// action is a public method, so keys (through KeyToAction or the input mapping), click zones and
// scripts all reach the same code. What a move changes for the frame (top, cursor, rows, the media
// refresh state) is plain data the frame composition reads.
#include "frontend/app/hooks.h"
#include "frontend/app/lists/game_lists.h"
#include "frontend/app/navigation/filter_dialog.h"
#include "frontend/app/navigation/list_view.h"
#include "frontend/display/layout/click_zones.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class Clock;
class DebugOutput;
class FileSystem;
struct FrontEndState;

// What navigation reads of the layout.
struct ListShape {
    int32_t rows = 1;
    bool fixedSelection = false;
    int32_t fixedRow = 0;
    // List type 1 (or a layout without objects) is a vertical list: Down and Up move by entry.
    bool verticalList = true;
    // Changes whenever the layout is read again.
    uint32_t generation = 0;
};

class NavigationLayout {
public:
    virtual ~NavigationLayout() = default;
    virtual ListShape Shape() const = 0;
    // Runs the action of the click zone under (x, y), if any.
    virtual void Click(int x, int y, ClickActionHandler& handler) = 0;
};

// What navigation shows on the screen besides the menu frame: the selectors, the game-information
// overlay and the please-wait picture, drawn from navigation's data. Unset: nothing is drawn.
class NavigationDrawing {
public:
    virtual ~NavigationDrawing() = default;
    virtual void DrawSelector() {}
    virtual void DrawInformation() {}
    // Drawn over what the screen shows and presented at once (before a configuration is activated).
    virtual void ShowPleaseWait() {}
    // The path of the file a jukebox or video list plays, as text at (10, 10) over what the screen
    // shows, presented at once.
    virtual void ShowPlayedPath(std::string_view /*path*/) {}
};

// The subsystems a move tells; an unset one is a do-nothing default.
struct NavigationPeers {
    LaunchHooks* launch = nullptr;
    PluginHooks* plugins = nullptr;
    MediaHooks* media = nullptr;
    LightingHooks* lighting = nullptr;
    // Rebuilds the full list as at list building (the return from the user list).
    ListHooks* lists = nullptr;
    // The "EXIT" click zone's way out (through the password prompt where one guards leaving).
    IdleHooks* idle = nullptr;
    NavigationDrawing* drawing = nullptr;
    // The text the menu shows for a rom name (its title, or the name).
    std::function<std::string(std::string_view)> displayTextOf;
    // The titles of the full list for rom names, "NOT_FOUND" for those without (the filter's search).
    std::function<void(const StringList&, std::vector<std::string_view>&)> titlesOf;
    // What a queued jukebox item costs.
    CreditsHooks* credits = nullptr;
    // Changes whenever the titles are read or changed (what titlesOf gave before may be gone).
    std::function<uint64_t()> titlesGeneration;
    // The .dat file picked in the information selector, for the info object to read from then on.
    std::function<void(const std::string&)> informationFileChosen;
};

struct NavigationServices {
    FileSystem& files;
    DebugOutput& log;
};

// Which way the last move went, for the frame to reload the selected entry's media.
enum class MediaRefresh : uint8_t { None = 0, Forward = 1, Backward = 2 };

class Navigation final : public NavigationHooks, private ClickActionHandler {
public:
    Navigation(FrontEndState& state, GameLists& lists, NavigationLayout& layout, NavigationServices services,
               NavigationPeers peers);

    // The hooks the front end calls.
    Position ReadPositionMemory(std::string_view configPath) override;
    void SavePositionMemory() override;
    void RestorePosition(const Position& position) override;
    size_t SelectedIndex() const override;
    void KeyToAction(uint32_t virtualKey) override;
    // The moves, run, back and the favourites as the controls hand them on.
    void DoAction(Action action) override;
    void HandleClick(int x, int y) override;
    void UserListKey() override { ToggleUserList(); }
    void OpenFilterDialog() override;
    void OpenConfigurationSelector() override;
    void OpenDatSelector() override;
    void SelectorKey(uint32_t virtualKey) override;
    void OverlayKey(uint32_t virtualKey) override;
    void CloseFilterDialog() override;
    void DrawSelector() override { peers_.drawing->DrawSelector(); }
    void DrawOverlay() override { peers_.drawing->DrawInformation(); }
    void ListBuilt() override;

    // The actions. None wraps round the list; a page or letter jump is one move however far it goes.
    void NextEntry();
    void PreviousEntry();
    // Next and previous page, or letter with PAGEJUMPLETTER "YES".
    void NextPage();
    void PreviousPage();
    void NextLetter();
    void PreviousLetter();
    void Run();
    // Adds the selected entry to the play queue (jukebox and video modes) or the user list.
    void AddEntry();
    void RemoveEntry();
    void ToggleUserList();
    // Whether the menu shows another list than the full one (favourites, search results, the custom
    // list).
    bool OtherListShown() const;
    void SwitchToUserList();
    void SwitchToCustomList();
    void ReturnToFullList();
    // Go back: with the filter open its contains search; otherwise the previous configuration of the
    // history is activated again (the loop does it at its next pass), and the media stop and the play
    // queue empties.
    void GoBack();
    // The filter's searches: the full list, then the games whose title starts with (contains) the
    // filter text; the list shows them when there is at least one.
    void FilterSearchStartsWith() { RunFilterSearch(false); }
    void FilterSearchContains() { RunFilterSearch(true); }
    // The same search for a text given from outside the dialog (scripts); the dialog's own text and
    // cursor stay as the player left them.
    void SearchTitles(std::string_view query, bool contains);
    // Shows the results of the last search that found something again; nothing before one.
    void SwitchToFilteredList();
    // The selector (configurations, kind 1, or .dat files, kind 2): its entries, as the frame shows
    // them, and its own list view of 10 rows.
    int SelectorKind() const { return selectorKind_; }
    const StringList& SelectorEntries() const { return selectorEntries_; }
    const ListView& SelectorView() const { return selectorView_; }
    void CloseSelector();
    // The game information shown by the overlay (the .dat selector's choice), one line per entry, and
    // its view of 20 rows.
    const StringList& InformationLines() const { return informationLines_; }
    const ListView& InformationView() const { return informationView_; }
    void CloseInformation();
    const FilterDialog& Filter() const { return filter_; }
    FilterDialog& Filter() { return filter_; }
    // What the dialog shows right of the text: the number of results and " GAMES FOUND!", or
    // "NO GAME MATCHES!"; "" before the first search.
    std::string FilterStatus() const;

    // The list view as it stands for the current list and layout, and what the frame needs of it.
    const ListView& View() const;
    int64_t Top() const { return View().Top(); }
    int32_t Rows() const { return View().Rows(); }
    MediaRefresh Refresh() const { return refresh_; }
    // The frame reloaded the selected entry's media.
    void RefreshDone() { refresh_ = MediaRefresh::None; }

private:
    void RunClickAction(ClickAction action) override;
    void SyncView() const;
    int32_t PageJump() const;
    // What follows a move that changed the selection: refresh state, sound, lighting, plug-ins.
    void AfterMove(bool forward, bool page);
    void PlayNavigationSound(std::string_view name);
    std::string SelectedRom() const;
    std::string SelectedExtension() const;
    void WriteUserList();
    void ShowList(const StringList& roms, const StringList& extensions);
    void RunFilterSearch(bool contains);
    void KeepFullList();
    void ForgetFullList();
    // The titles of the full list (shown now) for the filter's searches.
    void CacheFullTitles();
    void EnterFilterCell();
    void OpenSelector(int kind, const StringList& entries);
    void ShowInformation(const std::string& datFile);
    // Run on a menu of configurations and on a jukebox or video list.
    void RunSelectionEntry(const std::string& entry);
    void PlayMediaEntry(const std::string& entry);
    // Saves the position, shows the please-wait picture, puts the lamps out and asks the loop to
    // activate that configuration.
    void RequestActivation(const std::string& path);

    FrontEndState& state_;
    GameLists& lists_;
    NavigationLayout& layout_;
    NavigationServices s_;
    NavigationPeers peers_;
    mutable ListView view_;
    mutable uint32_t viewGeneration_ = 0;
    mutable bool viewShaped_ = false;
    MediaRefresh refresh_ = MediaRefresh::None;
    FilterDialog filter_;
    // The game list holds something else than the full list (the user list, the custom list, search
    // results) since navigation last showed it: a search rebuilds the full list first only then.
    bool otherListShown_ = false;
    std::optional<size_t> filterResults_;
    // The full list while another one is shown, and the titles of the full list (from the title list,
    // "NOT_FOUND" for a game without one) for the filter's searches.
    struct FullList {
        StringList gameList, extensionList, fileNameList, titleList, configurationList, reservedList, displayTexts;
        bool placeholders = false;
    };
    std::optional<FullList> fullList_;
    // The other list shown (its rom names and extensions), shown again after a game.
    struct ShownList {
        StringList roms, extensions;
    };
    std::optional<ShownList> shown_;
    // The last search's results, for showing them again.
    std::optional<ShownList> lastResults_;
    std::vector<std::string_view> fullTitles_;
    bool fullTitlesValid_ = false;
    uint64_t fullTitlesGeneration_ = 0;
    int selectorKind_ = 0;
    StringList selectorEntries_;
    ListView selectorView_;
    StringList informationLines_;
    ListView informationView_;
    // The configuration whose list navigation last saw built: the user list comes back after a game,
    // not in another configuration.
    std::string builtFor_;
    uint32_t builtForLayout_ = 0;
};

} // namespace quelix
