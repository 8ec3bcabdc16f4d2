#include "frontend/app/navigation/navigation.h"

#include "frontend/app/front_end_state.h"
#include "frontend/app/navigation/navigation_texts.h"
#include "frontend/app/navigation/position_memory.h"
#include "formats/config/front_end_config.h"
#include "formats/lists/game_information.h"
#include "platform/file_system.h"
#include "platform/log.h"

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

template <typename T> T* OrDefault(T* given) {
    static T fallback;
    return given ? given : &fallback;
}

// Backspace and Return run going back and the game whatever the keys file says.
constexpr int32_t kBackspace = 8;
constexpr int32_t kReturn = 13;
constexpr int32_t kSelectorRows = 10;
constexpr int32_t kInformationRows = 20;

char FirstByte(const std::string& text) {
    return text.empty() ? '\0' : text.front();
}

} // namespace

Navigation::Navigation(FrontEndState& state, GameLists& lists, NavigationLayout& layout,
                       NavigationServices services, NavigationPeers peers)
    : state_(state), lists_(lists), layout_(layout), s_(services), peers_(std::move(peers)) {
    peers_.launch = OrDefault(peers_.launch);
    peers_.plugins = OrDefault(peers_.plugins);
    peers_.media = OrDefault(peers_.media);
    peers_.lighting = OrDefault(peers_.lighting);
    peers_.credits = OrDefault(peers_.credits);
    peers_.drawing = OrDefault(peers_.drawing);
}

// -- The list view --

void Navigation::SyncView() const {
    const ListShape shape = layout_.Shape();
    if (!viewShaped_ || shape.generation != viewGeneration_) {
        view_.SetShape(shape.rows, shape.fixedSelection, shape.fixedRow);
        viewGeneration_ = shape.generation;
        viewShaped_ = true;
    }
    if (view_.Count() != lists_.Count())
        view_.SetCount(lists_.Count());
}

const ListView& Navigation::View() const {
    SyncView();
    return view_;
}

size_t Navigation::SelectedIndex() const {
    return View().Selected();
}

int32_t Navigation::PageJump() const {
    const int32_t configured = state_.Config().PAGEJUMP;
    return configured > 0 ? configured : View().Rows();
}

std::string Navigation::SelectedRom() const {
    const size_t index = SelectedIndex();
    return index < lists_.gameList.size() ? lists_.gameList[index] : std::string();
}

std::string Navigation::SelectedExtension() const {
    const size_t index = SelectedIndex();
    return index < lists_.extensionList.size() ? lists_.extensionList[index] : std::string();
}

// -- Moves --

void Navigation::PlayNavigationSound(std::string_view name) {
    if (!state_.flags.soundsOn)
        return;
    const std::string inLayout = state_.Config().TEMPLATEDIR + std::string(name);
    if (s_.files.IsFile(inLayout))
        peers_.media->PlaySound(inLayout);
    else if (s_.files.IsFile(name))
        peers_.media->PlaySound(name);
}

void Navigation::AfterMove(bool forward, bool page) {
    refresh_ = forward ? MediaRefresh::Forward : MediaRefresh::Backward;
    if (state_.flags.singleStep)
        PlayNavigationSound(page ? kNavigatePageSound : kNavigateSound);
    // The lighting decides by its menu mode whether the new selection lights its own lamps.
    if (lists_.Count() > 0 && !lists_.HoldsPlaceholders())
        peers_.lighting->SelectionChanged(SelectedRom());
    peers_.plugins->FillCurrentItem();
    peers_.plugins->SendEvent(kEventChangeListItem);
    state_.MarkFrameDirty();
}

void Navigation::NextEntry() {
    if (state_.flags.filterOpen) {
        filter_.NextEntry();
        state_.MarkFrameDirty();
        return;
    }
    SyncView();
    if (view_.Next())
        AfterMove(true, false);
}

void Navigation::PreviousEntry() {
    if (state_.flags.filterOpen) {
        filter_.PreviousEntry();
        state_.MarkFrameDirty();
        return;
    }
    SyncView();
    if (view_.Previous())
        AfterMove(false, false);
}

void Navigation::NextPage() {
    if (state_.flags.filterOpen) {
        filter_.NextPage();
        state_.MarkFrameDirty();
        return;
    }
    if (state_.Config().PAGEJUMPLETTER.Yes()) {
        NextLetter();
        return;
    }
    SyncView();
    if (view_.NextPage(PageJump()))
        AfterMove(true, true);
}

void Navigation::PreviousPage() {
    if (state_.flags.filterOpen) {
        filter_.PreviousPage();
        state_.MarkFrameDirty();
        return;
    }
    if (state_.Config().PAGEJUMPLETTER.Yes()) {
        PreviousLetter();
        return;
    }
    SyncView();
    if (view_.PreviousPage(PageJump()))
        AfterMove(false, true);
}

void Navigation::NextLetter() {
    SyncView();
    const StringList& texts = lists_.displayTexts.size() == lists_.Count() ? lists_.displayTexts : lists_.gameList;
    if (texts.empty())
        return;
    const size_t selected = view_.Selected();
    const char letter = FirstByte(texts[selected]);
    size_t target = selected;
    while (target + 1 < texts.size() && FirstByte(texts[target]) == letter)
        ++target;
    const size_t jump = target - selected;
    s_.log.Write(std::string(kNbToJump) + std::to_string(jump) + std::string(kCurPos) + std::to_string(selected) +
                 std::string(kCount) + std::to_string(texts.size()) + std::string(kLastLetter) +
                 std::string(1, letter) + std::string(kNextLetter) + std::string(1, FirstByte(texts[target])));
    if (view_.Advance(static_cast<int64_t>(jump)))
        AfterMove(true, true);
}

void Navigation::PreviousLetter() {
    SyncView();
    const StringList& texts = lists_.displayTexts.size() == lists_.Count() ? lists_.displayTexts : lists_.gameList;
    if (texts.empty())
        return;
    const size_t selected = view_.Selected();
    const char letter = FirstByte(texts[selected]);
    size_t target = selected;
    while (target > 0 && FirstByte(texts[target]) == letter)
        --target;
    if (view_.Retreat(static_cast<int64_t>(selected - target)))
        AfterMove(false, true);
}

// -- Position memory --

NavigationHooks::Position Navigation::ReadPositionMemory(std::string_view configPath) {
    const StoredPosition stored = quelix::ReadPositionMemory(s_.files, s_.log, configPath);
    Position position;
    // A stored position is used only when a view of these rows can have it: a cursor on one of the
    // rows, a top below 0 only as far as a fixed selection bar puts it. (Whether the selection is
    // still an entry of the list is checked once the list is built.) Anything else: the defaults.
    const ListShape shape = layout_.Shape();
    const int32_t rows = std::max<int32_t>(shape.rows, 1);
    const int64_t lowestTop = shape.fixedSelection ? -int64_t{rows - 1} : 0;
    if (stored.cursor >= static_cast<uint32_t>(rows) || stored.top < lowestTop) {
        position.orientation = LayoutOrientation::Horizontal;
        return position;
    }
    position.top = stored.top;
    position.offset = static_cast<int>(std::min<uint32_t>(stored.cursor, INT32_MAX));
    // An orientation the display does not know turns nothing.
    position.orientation = stored.orientation >= LayoutOrientation::Horizontal &&
                                   stored.orientation <= LayoutOrientation::Left
                               ? int{stored.orientation}
                               : int{LayoutOrientation::Horizontal};
    return position;
}

void Navigation::SavePositionMemory() {
    const FrontEndConfig& config = state_.Config();
    if (!config.NOWRITE.No() || config.path.empty())
        return;
    const ListView& view = View();
    StoredPosition position;
    position.top = static_cast<int32_t>(std::clamp<int64_t>(view.Top(), INT32_MIN, INT32_MAX));
    position.cursor = static_cast<uint32_t>(view.Cursor());
    position.orientation = static_cast<int16_t>(config.LAYOUTORIENTATION);
    WritePositionMemory(s_.files, s_.log, config.path, position);
}

void Navigation::RestorePosition(const Position& position) {
    SyncView();
    view_.Restore(position.top, position.offset);
}

// -- Keys and clicks --

void Navigation::DoAction(Action action) {
    switch (action) {
    case Action::NextEntry:
        NextEntry();
        break;
    case Action::PreviousEntry:
        PreviousEntry();
        break;
    case Action::NextPage:
        NextPage();
        break;
    case Action::PreviousPage:
        PreviousPage();
        break;
    case Action::Run:
        Run();
        break;
    case Action::GoBack:
        GoBack();
        break;
    case Action::AddEntry:
        AddEntry();
        break;
    case Action::RemoveEntry:
        RemoveEntry();
        break;
    default:
        break;
    }
}

void Navigation::KeyToAction(uint32_t virtualKey) {
    const ActionKeyTable& keys = state_.settings.actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    const bool vertical = layout_.Shape().verticalList;
    // Held Down or Up on a vertical list speeds up the longer it is held, unless each press counts.
    auto turbo = [&](void (Navigation::*move)()) {
        (this->*move)();
        if (state_.flags.singleStep)
            return;
        for (int threshold = 20; threshold <= 100; threshold += 20) {
            if (state_.autoRepeat > threshold)
                (this->*move)();
        }
    };
    if (key == keys[kActionDown]) {
        if (vertical)
            turbo(&Navigation::NextEntry);
        else
            NextPage();
    } else if (key == keys[kActionUp]) {
        if (vertical)
            turbo(&Navigation::PreviousEntry);
        else
            PreviousPage();
    } else if (key == keys[kActionRight]) {
        vertical ? NextPage() : NextEntry();
    } else if (key == keys[kActionLeft]) {
        vertical ? PreviousPage() : PreviousEntry();
    } else if (key == keys[kActionPlayer1Start] || key == kReturn) {
        Run();
    } else if (key == keys[kActionPlayer2Start] || key == kBackspace) {
        GoBack();
    } else if (key == keys[kActionPlayer1Bt1]) {
        AddEntry();
    } else if (key == keys[kActionPlayer1Bt2]) {
        RemoveEntry();
    }
}

void Navigation::HandleClick(int x, int y) {
    layout_.Click(x, y, *this);
}

void Navigation::RunClickAction(ClickAction action) {
    switch (action) {
    case ClickAction::NextGame:
        NextEntry();
        break;
    case ClickAction::PrevGame:
        PreviousEntry();
        break;
    case ClickAction::PageUp:
        PreviousPage();
        break;
    case ClickAction::PageDown:
        NextPage();
        break;
    case ClickAction::RunGame:
        Run();
        break;
    case ClickAction::Exit:
        if (peers_.idle)
            peers_.idle->ExitZone();
        break;
    case ClickAction::GoBack:
    case ClickAction::None:
        break; // going back a configuration and leaving are the activation's and the exit's
    }
}

// -- Run --

void Navigation::Run() {
    if (state_.flags.filterOpen) {
        FilterSearchStartsWith();
        return;
    }
    // "NO ROMS FOUND!" and the extension line say why the list is empty; they are not games.
    if (lists_.Count() == 0 || lists_.HoldsPlaceholders()) {
        s_.log.Write(kNothingToRun);
        return;
    }
    // Whatever runs now has the screen and the speakers; the menu starts them again when it is back.
    if (peers_.media)
        peers_.media->StopPreviewVideos();
    SavePositionMemory();
    const FrontEndConfig& config = state_.Config();
    const std::string rom = SelectedRom();
    if (!config.ISSELECTIONSCREEN.No()) {
        RunSelectionEntry(rom);
        return;
    }
    if (config.JUKEBOX.Yes() || config.VIDEO.Yes()) {
        PlayMediaEntry(rom);
        return;
    }
    // The selected entry's own extension, not that of the first entry with the same name; in a
    // multi-emulator list, its own configuration.
    const size_t index = SelectedIndex();
    if (config.USEENHANCELIST.Yes() && index < lists_.configurationList.size() &&
        !lists_.configurationList[index].empty()) {
        peers_.launch->RunSelectedWithConfiguration(rom, SelectedExtension(), lists_.configurationList[index]);
        return;
    }
    peers_.launch->RunSelected(rom, SelectedExtension());
}

void Navigation::RunSelectionEntry(const std::string& entry) {
    const FrontEndConfig& config = state_.Config();
    // An entry with a command line of its own runs it; any other names a configuration.
    const std::string commandLine = GetCustomValue(config, entry);
    if (commandLine != kNotFound) {
        peers_.launch->RunCommandLine(commandLine);
        return;
    }
    const std::string path = config.ROMDIR + entry + ".cfg";
    state_.history.push_back(path);
    RequestActivation(path);
}

void Navigation::PlayMediaEntry(const std::string& entry) {
    const FrontEndConfig& config = state_.Config();
    if (!lists_.playQueue.empty()) {
        state_.flags.playPending = true;
        return;
    }
    peers_.media->StopMusic();
    if (peers_.media->VideoPlaying())
        peers_.media->CloseVideoWindow();
    const std::string path = config.ROMDIR + entry + "." + config.ROMEXTENSION;
    s_.log.Write(path + "\r\n");
    if (peers_.drawing)
        peers_.drawing->ShowPlayedPath(path);
    if (!s_.files.IsFile(path)) {
        s_.log.Write(std::string(kMediaFileMissing) + path + "\r\n");
        return;
    }
    if (config.JUKEBOX.Yes())
        peers_.media->PlayMusic(s_.files.HostPath(path), false);
    else
        peers_.media->PlayVideo(s_.files.HostPath(path));
    state_.MarkFrameDirty();
}

void Navigation::RequestActivation(const std::string& path) {
    peers_.drawing->ShowPleaseWait();
    // No lamp of this configuration stays lit into the next one.
    peers_.lighting->AllOff();
    state_.activationRequest = path;
    state_.MarkFrameDirty();
}

void Navigation::ListBuilt() {
    const FrontEndConfig& config = state_.Config();
    // An activation reads the layout again; the return from a game does not.
    const uint32_t layoutGeneration = layout_.Shape().generation;
    const bool sameConfiguration = builtFor_ == config.path && builtForLayout_ == layoutGeneration;
    builtFor_ = config.path;
    builtForLayout_ = layoutGeneration;
    // What was shown before the build (favourites, search results, the custom list) comes back
    // after a game; another configuration starts on its full list, or its favourites.
    const bool userList = sameConfiguration ? state_.flags.userListMode
                                            : config.USEUSERLIST.Yes() && config.STARTONFAVORITE.Yes();
    std::optional<ShownList> shown;
    if (sameConfiguration && otherListShown_ && !state_.flags.userListMode)
        shown = std::move(shown_);
    shown_.reset();
    // Another configuration's search results are no results of this one.
    if (!sameConfiguration)
        lastResults_.reset();
    state_.flags.userListMode = false;
    // A new build: what was kept of the one before is stale (and its titles may point into a title
    // list read again).
    otherListShown_ = false;
    ForgetFullList();
    // Looked up with the build, so that the filter's first search costs no more than the next.
    CacheFullTitles();
    // Another configuration: its selection's lamps (with the menu's game-lighting mode).
    auto lightSelection = [&] {
        if (!sameConfiguration && lists_.Count() > 0 && !lists_.HoldsPlaceholders())
            peers_.lighting->SelectionChanged(SelectedRom());
    };
    if (!userList && !shown) {
        lightSelection();
        return;
    }
    // Where the player left it: the position file holds its place in that list.
    SyncView();
    const int64_t top = view_.Top();
    const int32_t cursor = view_.Cursor();
    if (userList)
        SwitchToUserList();
    else
        ShowList(shown->roms, shown->extensions);
    if (otherListShown_ && top + cursor >= 0 && static_cast<uint64_t>(top + cursor) < lists_.Count()) {
        SyncView();
        view_.Restore(top, cursor);
    }
    lightSelection();
}

// -- Favourites, the custom list and the play queue --

void Navigation::AddEntry() {
    if (state_.flags.filterOpen) {
        EnterFilterCell();
        return;
    }
    const FrontEndConfig& config = state_.Config();
    if (lists_.Count() == 0 || lists_.HoldsPlaceholders())
        return;
    const std::string rom = SelectedRom();
    const std::string extension = config.MULTIEXTENSION.Yes() ? SelectedExtension() : config.ROMEXTENSION;
    if (config.JUKEBOX.Yes() || config.VIDEO.Yes()) {
        // Each queued item costs a credit; with credits off every entry queues.
        if (!config.CREDITS.Yes() || peers_.credits->ChargeQueuedItem())
            lists_.playQueue.push_back(rom);
        return;
    }
    if (!config.USEUSERLIST.Yes() || state_.flags.userListMode)
        return;
    if (std::find(lists_.userList.begin(), lists_.userList.end(), rom) != lists_.userList.end())
        return;
    if (lists_.UserListHoldsPlaceholder()) {
        lists_.userList.clear();
        lists_.userExtensionList.clear();
    }
    lists_.userList.push_back(rom);
    lists_.userExtensionList.push_back(extension);
    if (state_.flags.soundsOn)
        PlayNavigationSound(kAddToListSound);
    WriteUserList();
}

void Navigation::RemoveEntry() {
    if (state_.flags.filterOpen) {
        filter_.DeleteLast();
        state_.MarkFrameDirty();
        return;
    }
    const FrontEndConfig& config = state_.Config();
    if (lists_.Count() == 0)
        return;
    const std::string rom = SelectedRom();
    if (config.JUKEBOX.Yes() || config.VIDEO.Yes()) {
        auto it = std::find(lists_.playQueue.begin(), lists_.playQueue.end(), rom);
        if (it != lists_.playQueue.end()) {
            lists_.playQueue.erase(it);
            if (config.CREDITS.Yes())
                peers_.credits->RefundQueuedItem();
        }
        return;
    }
    if (!config.USEUSERLIST.Yes() || !state_.flags.userListMode)
        return;
    auto it = std::find(lists_.userList.begin(), lists_.userList.end(), rom);
    if (it == lists_.userList.end())
        return;
    const size_t at = static_cast<size_t>(it - lists_.userList.begin());
    lists_.userList.erase(it);
    if (at < lists_.userExtensionList.size())
        lists_.userExtensionList.erase(lists_.userExtensionList.begin() + static_cast<std::ptrdiff_t>(at));
    if (state_.flags.soundsOn)
        PlayNavigationSound(kRemoveFromListSound);
    // Written first: the full list's rebuild reads the user list file again.
    WriteUserList();
    if (lists_.userList.empty())
        ReturnToFullList();
    else
        SwitchToUserList();
}

void Navigation::WriteUserList() {
    const FrontEndConfig& config = state_.Config();
    std::string text;
    for (size_t i = 0; i < lists_.userList.size(); ++i) {
        if (lists_.userList[i] == kNoRomsInUserListEntry)
            continue;
        const std::string& own = i < lists_.userExtensionList.size() ? lists_.userExtensionList[i] : std::string();
        const std::string extension = config.MULTIEXTENSION.Yes() && !own.empty() ? own : config.ROMEXTENSION;
        text += lists_.userList[i] + "." + extension + "\r\n";
    }
    const std::string path = config.path + "." + config.USERLIST;
    if (!s_.files.WriteFile(path, text))
        s_.log.Write(std::string(kPositionMemoryNotWritten) + path + "\r\n");
}

void Navigation::ShowList(const StringList& roms, const StringList& extensions) {
    const StringList romsCopy = roms; // the source may be one of the lists replaced below
    const StringList extensionsCopy = extensions;
    // The full list is kept aside while another is shown: going back to it (and every filter
    // search, which searches it) costs no new build of tens of thousands of entries.
    if (!otherListShown_ && !state_.flags.userListMode)
        KeepFullList();
    lists_.ClearGames();
    shown_ = ShownList{romsCopy, extensionsCopy};
    lists_.gameList = romsCopy;
    if (state_.Config().MULTIEXTENSION.Yes())
        lists_.extensionList = extensionsCopy;
    lists_.displayTexts.reserve(romsCopy.size());
    for (const std::string& rom : romsCopy)
        lists_.displayTexts.push_back(peers_.displayTextOf ? peers_.displayTextOf(rom) : rom);
    SyncView();
    // From index 0, with the selection on the layout's selection row when the list is that long.
    view_.Reset();
    const ListShape shape = layout_.Shape();
    if (!view_.FixedSelection() && shape.fixedRow > 0 && static_cast<size_t>(shape.fixedRow) < view_.Count())
        view_.Restore(0, shape.fixedRow);
    refresh_ = MediaRefresh::Forward;
    otherListShown_ = true;
    state_.MarkFrameDirty();
}

bool Navigation::OtherListShown() const {
    return otherListShown_ || state_.flags.userListMode;
}

void Navigation::SwitchToUserList() {
    if (lists_.userList.empty() || lists_.UserListHoldsPlaceholder())
        return;
    ShowList(lists_.userList, lists_.userExtensionList);
    state_.flags.userListMode = true;
}

void Navigation::SwitchToCustomList() {
    if (lists_.customList.empty())
        return;
    ShowList(lists_.customList, lists_.customExtensionList);
}

void Navigation::KeepFullList() {
    FullList& kept = fullList_.emplace(FullList{}); // FullList{}: clang does not take the nested type as default-constructible here
    kept.gameList = std::move(lists_.gameList);
    kept.extensionList = std::move(lists_.extensionList);
    kept.fileNameList = std::move(lists_.fileNameList);
    kept.titleList = std::move(lists_.titleList);
    kept.configurationList = std::move(lists_.configurationList);
    kept.reservedList = std::move(lists_.reservedList);
    kept.displayTexts = std::move(lists_.displayTexts);
    kept.placeholders = lists_.gameListPlaceholders;
}

void Navigation::ForgetFullList() {
    fullList_.reset();
    fullTitles_.clear();
    fullTitlesValid_ = false;
}

void Navigation::CacheFullTitles() {
    // The full list's titles are looked up once per build of it, not at every search.
    const uint64_t titlesGeneration = peers_.titlesGeneration ? peers_.titlesGeneration() : 0;
    if (fullTitlesValid_ && fullTitles_.size() == lists_.Count() && fullTitlesGeneration_ == titlesGeneration)
        return;
    fullTitlesGeneration_ = titlesGeneration;
    if (peers_.titlesOf)
        peers_.titlesOf(lists_.gameList, fullTitles_);
    else
        fullTitles_.assign(lists_.gameList.begin(), lists_.gameList.end());
    fullTitlesValid_ = true;
}

void Navigation::ReturnToFullList() {
    shown_.reset();
    if (fullList_) {
        lists_.ClearGames();
        lists_.gameList = std::move(fullList_->gameList);
        lists_.extensionList = std::move(fullList_->extensionList);
        lists_.fileNameList = std::move(fullList_->fileNameList);
        lists_.titleList = std::move(fullList_->titleList);
        lists_.configurationList = std::move(fullList_->configurationList);
        lists_.reservedList = std::move(fullList_->reservedList);
        lists_.displayTexts = std::move(fullList_->displayTexts);
        lists_.gameListPlaceholders = fullList_->placeholders;
        fullList_.reset();
    } else {
        if (peers_.lists)
            peers_.lists->BuildGameList();
        // Built again: its titles are looked up again at the next search.
        fullTitlesValid_ = false;
    }
    otherListShown_ = false;
    state_.flags.userListMode = false;
    SyncView();
    view_.Reset();
    refresh_ = MediaRefresh::Forward;
    state_.MarkFrameDirty();
}

void Navigation::ToggleUserList() {
    if (state_.flags.filterOpen) {
        ReturnToFullList();
        return;
    }
    if (!state_.Config().USEUSERLIST.Yes())
        return;
    if (state_.flags.userListMode)
        ReturnToFullList();
    else
        SwitchToUserList();
}

// -- Going back and the filter dialog --

void Navigation::GoBack() {
    if (state_.flags.filterOpen) {
        FilterSearchContains();
        return;
    }
    peers_.media->StopPreviewVideos();
    // Back a configuration, unless a video plays in the video window or there is none to go back to.
    if (!peers_.media->VideoPlaying() && state_.history.size() >= 2) {
        SavePositionMemory();
        state_.history.pop_back();
        FrontEndConfig& config = state_.Config();
        config.EXCLUSIFMODE = YesNoFlag::FromBool(state_.flags.windowed);
        RequestActivation(state_.history.back());
    }
    state_.flags.playPending = false;
    peers_.media->StopMusic();
    if (peers_.media->VideoPlaying())
        peers_.media->CloseVideoWindow();
    lists_.playQueue.clear();
    state_.MarkFrameDirty();
}

void Navigation::OpenFilterDialog() {
    state_.flags.filterOpen = true;
    state_.MarkFrameDirty();
}

void Navigation::CloseFilterDialog() {
    state_.flags.filterOpen = false;
    state_.MarkFrameDirty();
}

void Navigation::EnterFilterCell() {
    const FilterCell cell = filter_.Cell();
    if (!cell.isCommand) {
        filter_.Append(cell.character);
    } else {
        switch (cell.command) {
        case FilterCommand::Space:
            filter_.Append(' ');
            break;
        case FilterCommand::Delete:
            filter_.DeleteLast();
            break;
        case FilterCommand::StartsWith:
            FilterSearchStartsWith();
            break;
        case FilterCommand::Contains:
            FilterSearchContains();
            break;
        case FilterCommand::FullList:
            ReturnToFullList();
            break;
        case FilterCommand::Close:
            CloseFilterDialog();
            break;
        }
    }
    state_.MarkFrameDirty();
}

void Navigation::RunFilterSearch(bool contains) {
    SearchTitles(filter_.Text(), contains);
}

void Navigation::SearchTitles(std::string_view query, bool contains) {
    // The full list is searched; it is built again only when something else is shown (a 45,000-game
    // list takes far longer to build than to search).
    if (otherListShown_ || state_.flags.userListMode)
        ReturnToFullList();
    CacheFullTitles();
    const std::vector<size_t> found = FilterSearch(fullTitles_, query, contains);
    filterResults_ = found.size();
    if (found.empty())
        return;
    StringList roms;
    StringList extensions;
    roms.reserve(found.size());
    for (size_t index : found) {
        roms.push_back(lists_.gameList[index]);
        extensions.push_back(index < lists_.extensionList.size() ? lists_.extensionList[index] : std::string());
    }
    // Kept for showing them again; ShowList copies what it shows.
    lastResults_ = ShownList{std::move(roms), std::move(extensions)};
    ShowList(lastResults_->roms, lastResults_->extensions);
}

void Navigation::SwitchToFilteredList() {
    if (!lastResults_)
        return;
    ShowList(lastResults_->roms, lastResults_->extensions);
}

std::string Navigation::FilterStatus() const {
    if (!filterResults_)
        return {};
    if (*filterResults_ == 0)
        return std::string(kNoGameMatches);
    return std::to_string(*filterResults_) + std::string(kGamesFound);
}

// -- The selectors --

void Navigation::OpenSelector(int kind, const StringList& entries) {
    if (entries.empty())
        return; // nothing to choose from
    selectorKind_ = kind;
    // The lists hold the file names without their extension already (a name may have dots of its own).
    selectorEntries_ = entries;
    selectorView_.SetShape(kSelectorRows, false, 0);
    selectorView_.SetCount(selectorEntries_.size());
    selectorView_.Reset();
    state_.flags.selectorOpen = true;
    state_.flags.selectorKeyMode = true;
    state_.MarkFrameDirty();
}

void Navigation::OpenConfigurationSelector() {
    if (!state_.Config().SELECTCONFENABLED.Yes())
        return;
    SavePositionMemory();
    OpenSelector(1, lists_.configFileList);
}

void Navigation::OpenDatSelector() {
    OpenSelector(2, lists_.datList);
}

void Navigation::CloseSelector() {
    state_.flags.selectorOpen = false;
    state_.flags.selectorKeyMode = false;
    selectorKind_ = 0;
    state_.MarkFrameDirty();
}

void Navigation::SelectorKey(uint32_t virtualKey) {
    const ActionKeyTable& keys = state_.settings.actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    const int32_t opener = selectorKind_ == 1 ? keys[kActionPlayer2Bt1] : keys[kActionPlayer2Bt3];
    if (key == opener || key == keys[kActionEscape]) {
        CloseSelector();
    } else if (key == keys[kActionDown]) {
        if (selectorView_.Next())
            PlayNavigationSound(kNavigateSound);
    } else if (key == keys[kActionUp]) {
        if (selectorView_.Previous())
            PlayNavigationSound(kNavigateSound);
    } else if ((key == keys[kActionPlayer1Start] || key == kReturn) && selectorView_.HasSelection()) {
        const size_t chosen = selectorView_.Selected();
        if (selectorKind_ == 1) {
            SavePositionMemory();
            const std::string path = selectorEntries_[chosen] + ".cfg";
            CloseSelector();
            RequestActivation(path);
        } else if (chosen < lists_.datList.size()) {
            const std::string datFile = lists_.datList[chosen] + ".dat";
            CloseSelector();
            if (peers_.informationFileChosen)
                peers_.informationFileChosen(datFile);
            ShowInformation(datFile);
        }
    }
    // PLAYER1_BT1 and PLAYER1_BT2 do nothing while it is open.
    state_.MarkFrameDirty();
}

// -- The game-information overlay --

void Navigation::ShowInformation(const std::string& datFile) {
    informationLines_.clear();
    if (lists_.Count() > 0 && !lists_.HoldsPlaceholders()) {
        for (std::string& line : ReadGameInformation(s_.files, datFile, SelectedRom()))
            informationLines_.push_back(std::move(line));
    }
    if (informationLines_.empty())
        informationLines_.push_back(std::string(kNoInformationText) + SelectedRom());
    informationView_.SetShape(kInformationRows, false, 0);
    informationView_.SetCount(informationLines_.size());
    informationView_.Reset();
    state_.flags.overlayOpen = true;
    state_.flags.overlayKeyMode = true;
    state_.MarkFrameDirty();
}

void Navigation::CloseInformation() {
    state_.flags.overlayOpen = false;
    state_.flags.overlayKeyMode = false;
    state_.MarkFrameDirty();
}

void Navigation::OverlayKey(uint32_t virtualKey) {
    const ActionKeyTable& keys = state_.settings.actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    if (key == keys[kActionEscape] || key == keys[kActionPlayer1Start] || key == keys[kActionPlayer2Bt3] ||
        key == kReturn) {
        CloseInformation();
    } else if (key == keys[kActionDown]) {
        if (informationView_.Next())
            PlayNavigationSound(kNavigateSound);
    } else if (key == keys[kActionUp]) {
        if (informationView_.Previous())
            PlayNavigationSound(kNavigateSound);
    } else if (key == keys[kActionRight]) {
        // A page forward only when there is more than a page to see.
        if (informationLines_.size() > static_cast<size_t>(kInformationRows + 1) &&
            informationView_.Advance(kInformationRows))
            PlayNavigationSound(kNavigatePageSound);
    } else if (key == keys[kActionLeft]) {
        if (informationView_.Retreat(kInformationRows))
            PlayNavigationSound(kNavigatePageSound);
    }
    state_.MarkFrameDirty();
}

} // namespace quelix
