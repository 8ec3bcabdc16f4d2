#include "frontend/app/script_subsystem.h"

#include "frontend/app/hooks.h"
#include "frontend/app/navigation/navigation.h"
#include "frontend/app/front_end.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/display/display_device.h"
#include "frontend/scripting/script_texts.h"
#include "platform/file_system.h"
#include "platform/keyboard_state.h"
#include "platform/ledwiz/protocol.h"
#include "platform/text.h"

#include <climits>

namespace quelix {

// -- The front end as scripts see it --

AppScriptFrontEnd::AppScriptFrontEnd(Services& services, FrontEndState& state, LayoutSubsystem& layout,
                                     FrameHooks& frame)
    : services_(services), state_(state), layout_(layout), frame_(frame) {}

FrontEndConfig& AppScriptFrontEnd::Config() {
    return state_.Config();
}

ErrorDisplay AppScriptFrontEnd::ErrorDisplayKind() const {
    return state_.flags.displayUsable && services_.display.Initialised() ? ErrorDisplay::Window
                                                                          : ErrorDisplay::Desktop;
}

Surface* AppScriptFrontEnd::BackBuffer() {
    if (!state_.flags.displayUsable || !services_.display.Initialised())
        return nullptr;
    return &services_.display.BackBuffer();
}

void AppScriptFrontEnd::Present() {
    if (BackBuffer())
        services_.screen.Present(state_.Config().LAYOUTORIENTATION);
}

void AppScriptFrontEnd::ClearScreen() {
    if (BackBuffer())
        services_.screen.Clear();
}

void AppScriptFrontEnd::DrawMenuFrame() {
    if (BackBuffer() && !insideFrame)
        frame_.ComposeMenuFrame();
}

void AppScriptFrontEnd::DrawText(int x, int y, std::string_view text, std::string_view face, int width, int height,
                                 uint32_t colour) {
    if (!BackBuffer())
        return;
    DisplayDevice& display = services_.display;
    const std::string previous = display.FaceName();
    display.SetFaceName(face);
    display.DrawText(x, y, text, width, height, colour);
    display.SetFaceName(previous);
}

void AppScriptFrontEnd::DrawTextInRect(int left, int top, int right, int bottom, std::string_view text,
                                       std::string_view face, int width, int height, uint32_t colour) {
    if (!BackBuffer())
        return;
    DisplayDevice& display = services_.display;
    const std::string previous = display.FaceName();
    display.SetFaceName(face);
    display.DrawTextInRect(Rect::FromEdges(left, top, right, bottom), text, width, height, colour);
    display.SetFaceName(previous);
}

int AppScriptFrontEnd::LayoutWidth() const {
    return layout_.Width() > 0 ? layout_.Width() : 640;
}

int AppScriptFrontEnd::LayoutHeight() const {
    return layout_.Height() > 0 ? layout_.Height() : 480;
}

namespace {

// The legacy layout's own key for a script's setting name ("listTxt_scroll" is LISTTXT_SCROLL).
std::string LegacyKeyOf(std::string_view name) {
    return UpperCase1252(name);
}

} // namespace

std::optional<int> AppScriptFrontEnd::LayoutProperty(std::string_view name) const {
    if (layout_.HasLegacyLayout()) {
        if (const auto value = LegacyIntValue(layout_.Legacy(), LegacyKeyOf(name)))
            return *value;
        return std::nullopt;
    }
    const auto found = layoutProperties_.find(name);
    if (found == layoutProperties_.end())
        return std::nullopt;
    return found->second;
}

void AppScriptFrontEnd::SetLayoutProperty(std::string_view name, int value) {
    if (layout_.HasLegacyLayout()) {
        // Taken at once, so that what a script changes outside the frame event (at start-up, from a
        // plug-in, between two layers) shows in the next frame as well.
        if (SetLegacyInt(layout_.Legacy(), LegacyKeyOf(name), value))
            layout_.ApplyLegacyValues();
        return;
    }
    layoutProperties_[std::string(name)] = value;
}

void AppScriptFrontEnd::SetLayoutPropertyText(std::string_view name, std::string_view text) {
    if (layout_.HasLegacyLayout()) {
        if (SetLegacyValue(layout_.Legacy(), LegacyKeyOf(name), text))
            layout_.ApplyLegacyValues();
        return;
    }
    layoutTexts_[std::string(name)] = std::string(text);
}

bool AppScriptFrontEnd::IsKeyDown(int virtualKey) const {
    // The keyboard snapshot: asking takes no key press from the window's queue.
    return services_.keyboard != nullptr && services_.keyboard->IsHeld(virtualKey);
}

void AppScriptFrontEnd::SetCocktail(bool on) {
    // Kept by the display across its restarts (after a game), like the mirror.
    services_.screen.SetCocktail(on);
    state_.MarkFrameDirty();
}

void AppScriptFrontEnd::ShowCursor(bool visible) {
    services_.events.ShowCursor(visible);
}

// -- Lists --

AppScriptLists::AppScriptLists(ListSubsystem& lists, Navigation& navigation, const FrontEndState& state)
    : lists_(lists), navigation_(navigation), state_(state) {}

size_t AppScriptLists::GameCount() const {
    return lists_.GameCount();
}

std::string AppScriptLists::GameName(size_t index) const {
    return index < lists_.GameCount() ? lists_.RomName(index) : std::string();
}

size_t AppScriptLists::SelectedIndex() const {
    return navigation_.SelectedIndex();
}

std::string AppScriptLists::TitleOf(std::string_view name) const {
    return std::string(lists_.Metadata().TitleOf(name));
}

std::string AppScriptLists::ParentOf(std::string_view name) const {
    return FindParentRom(lists_.Metadata(), name, lists_.Lists());
}

ScriptLists::Kind AppScriptLists::CurrentKind() const {
    // The favourites stop being the list in use when the menu leaves them (the last one removed, the
    // player's toggle): from then on the script reads what the menu shows.
    if (current_ == Kind::Favourites && !state_.flags.userListMode)
        return Kind::Game;
    return current_;
}

const std::vector<std::string>& AppScriptLists::Names() const {
    GameLists& lists = lists_.Lists();
    switch (CurrentKind()) {
    case Kind::Favourites:
        return lists.userList;
    case Kind::Custom:
        return lists.customList;
    case Kind::Game:
    case Kind::Filtered:
        break;
    }
    return lists.gameList;
}

const std::vector<std::string>& AppScriptLists::Extensions() const {
    GameLists& lists = lists_.Lists();
    switch (CurrentKind()) {
    case Kind::Favourites:
        return lists.userExtensionList;
    case Kind::Custom:
        return lists.customExtensionList;
    case Kind::Game:
    case Kind::Filtered:
        break;
    }
    return lists.extensionList;
}

size_t AppScriptLists::CurrentCount() const {
    return Names().size();
}

std::string AppScriptLists::CurrentName(size_t index) const {
    const auto& names = Names();
    return index < names.size() ? names[index] : std::string();
}

std::string AppScriptLists::CurrentExtension(size_t index) const {
    const auto& extensions = Extensions();
    return index < extensions.size() ? extensions[index] : std::string();
}

size_t AppScriptLists::SimilarCount() const {
    return lists_.Lists().similarList.size();
}

std::string AppScriptLists::SimilarName(size_t index) const {
    const auto& similar = lists_.Lists().similarList;
    return index < similar.size() ? similar[index] : std::string();
}

void AppScriptLists::ClearCustomList() {
    lists_.Lists().customList.clear();
    lists_.Lists().customExtensionList.clear();
}

void AppScriptLists::AddToCustomList(std::string_view name, std::string_view extension) {
    lists_.Lists().customList.emplace_back(name);
    lists_.Lists().customExtensionList.emplace_back(extension);
}

void AppScriptLists::InsertCustomListAt(size_t index, std::string_view name, std::string_view extension) {
    auto& names = lists_.Lists().customList;
    auto& extensions = lists_.Lists().customExtensionList;
    if (index > names.size())
        return;
    names.insert(names.begin() + static_cast<ptrdiff_t>(index), std::string(name));
    extensions.resize(std::max(extensions.size(), index));
    extensions.insert(extensions.begin() + static_cast<ptrdiff_t>(index), std::string(extension));
}

size_t AppScriptLists::CustomCount() const {
    return lists_.Lists().customList.size();
}

void AppScriptLists::SwitchTo(Kind kind) {
    current_ = kind;
    // The list shown on the screen follows, as the front end's own keys and the filter switch it.
    // A switch to the list already shown keeps its place (and the full list is not built again).
    switch (kind) {
    case Kind::Game:
        if (navigation_.OtherListShown())
            navigation_.ReturnToFullList();
        break;
    case Kind::Favourites:
        if (!state_.flags.userListMode)
            navigation_.SwitchToUserList();
        break;
    case Kind::Custom:
        navigation_.SwitchToCustomList();
        break;
    case Kind::Filtered:
        navigation_.SwitchToFilteredList();
        break;
    }
}

void AppScriptLists::Filter(std::string_view text, bool startsWith) {
    journal.Note("Filter " + std::string(text) + (startsWith ? " starts" : " contains"));
    navigation_.SearchTitles(text, !startsWith);
}

std::string AppScriptLists::Translate(std::string_view rom) const {
    return std::string(lists_.Metadata().TranslationOf(rom));
}

// -- Actions --

AppScriptActions::AppScriptActions(Navigation& navigation, LaunchHooks& launch, FrontEndState& state)
    : navigation_(navigation), launch_(launch), state_(state) {}

void AppScriptActions::Perform(ScriptAction action) {
    switch (action) {
    case ScriptAction::Next:
        navigation_.NextEntry();
        break;
    case ScriptAction::Previous:
        navigation_.PreviousEntry();
        break;
    case ScriptAction::PageDown:
        navigation_.NextPage();
        break;
    case ScriptAction::PageUp:
        navigation_.PreviousPage();
        break;
    case ScriptAction::Run:
        navigation_.Run();
        break;
    case ScriptAction::Back:
        journal.Note("Back");
        navigation_.GoBack();
        break;
    case ScriptAction::UserListAdd:
        journal.Note("UserListAdd");
        navigation_.AddEntry();
        break;
    case ScriptAction::UserListRemove:
        journal.Note("UserListRemove");
        navigation_.RemoveEntry();
        break;
    case ScriptAction::Credit1:
    case ScriptAction::Credit2:
        journal.Note(action == ScriptAction::Credit1 ? "Credit1" : "Credit2");
        if (credits)
            credits->InsertCoin(action == ScriptAction::Credit1 ? 1 : 2);
        break;
    }
    state_.MarkFrameDirty();
}

void AppScriptActions::RunGame(std::string_view name) {
    if (credits && state_.Config().CREDITS.Yes())
        credits->ReadGameSettings(name);
    launch_.LaunchGame(name, false);
}

// -- Sounds and music --

void AppScriptMedia::PlaySound(std::string_view name) {
    journal.Note("PlaySound " + std::string(name));
    // Looked up in the layout folder first, then as given; nothing plays with sounds off.
    if (media)
        media->PlaySound(name);
}

void AppScriptMedia::PlayMusic(std::string_view file) {
    journal.Note("PlayMusic " + std::string(file));
    noted_ = true;
    // Started whatever plays now (a script tests Is_MP3Playing first if it cares); not while the
    // video window has the speakers.
    if (media)
        media->PlayMusic(files_.HostPath(file), false);
}

void AppScriptMedia::StopMusic() {
    journal.Note("StopMusic");
    noted_ = false;
    if (media)
        media->StopMusic();
}

bool AppScriptMedia::MusicPlaying() const {
    return media ? media->MusicPlaying() : noted_;
}

// -- Lamps --

int ScriptLightingAdapter::BoardOf(int unit) {
    return unit >= ledwiz::kFirstBoardId && unit < ledwiz::kFirstBoardId + ledwiz::kBoardCount
               ? unit - ledwiz::kFirstBoardId + 1
               : 0;
}

void ScriptLightingAdapter::Init(int unit) {
    lighting_.LedWizInit(BoardOf(unit));
}

void ScriptLightingAdapter::SetState(int unit, int output, bool on) {
    lighting_.LedWizSetState(BoardOf(unit), output, on);
}

void ScriptLightingAdapter::SetIntensity(int unit, int output, int level) {
    lighting_.LedWizSetIntensity(BoardOf(unit), output, level);
}

void ScriptLightingAdapter::ClearStates() {
    lighting_.LedWizClearStates();
}

void ScriptLightingAdapter::ClearProfiles() {
    lighting_.LedWizClearProfiles();
}

void ScriptLightingAdapter::Send() {
    lighting_.LedWizSend();
}

// -- Hooks --

ScriptObject* LayoutScriptHooks::Object() {
    return host_.LayoutSlot().active ? host_.LayoutSlot().object.Get() : nullptr;
}

bool LayoutScriptHooks::InitEngine() {
    return host_.StartLayoutEngine();
}

bool LayoutScriptHooks::RunLayoutScript(std::string_view path) {
    return script_.Load(path);
}

void LayoutScriptHooks::RunFrameEvent() {
    const bool outer = frontEnd_.insideFrame;
    frontEnd_.insideFrame = true;
    script_.RunFrame();
    frontEnd_.insideFrame = outer;
}

void LayoutScriptHooks::RunLayerEvent(int layer) {
    const bool outer = frontEnd_.insideFrame;
    frontEnd_.insideFrame = true;
    script_.RunLayer(layer);
    frontEnd_.insideFrame = outer;
}

bool LayoutScriptHooks::Running() const {
    return host_.LayoutSlot().active;
}

void LayoutScriptHooks::SetLastKey(uint32_t virtualKey) {
    if (ScriptObject* object = Object())
        object->SetLastKey(virtualKey);
}

void LayoutScriptHooks::SetPointer(int x, int y) {
    if (ScriptObject* object = Object())
        object->SetPointer(x, y);
}

void LayoutScriptHooks::SetLeftButton(bool down) {
    if (ScriptObject* object = Object())
        object->SetButton1(down);
}

void LayoutScriptHooks::SetRightButton(bool down) {
    if (ScriptObject* object = Object())
        object->SetButton2(down);
}

void PluginScriptHooks::ForEachPlugin(const std::function<void(ScriptObject&)>& visit) {
    for (int slot = 0; slot < ScriptHost::kPluginSlotCount; ++slot) {
        if (host_.PluginSlot(slot).active)
            visit(*host_.PluginSlot(slot).object);
    }
}

ScriptEventValues CurrentEventValues(const FrontEndState& state, ListSubsystem& lists,
                                     const Navigation& navigation) {
    const FrontEndConfig& config = state.Config();
    ScriptEventValues v;
    const size_t count = lists.GameCount();
    const size_t selected = navigation.SelectedIndex();
    if (selected < count) {
        const std::string name = lists.RomName(selected);
        const size_t dot = name.rfind('.');
        v.rom = dot == std::string::npos ? name : name.substr(0, dot);
        const auto& extensions = lists.Lists().extensionList;
        v.romExtension = config.MULTIEXTENSION.Yes() && selected < extensions.size() ? extensions[selected]
                                                                                      : config.ROMEXTENSION;
        v.romFileName = v.rom + "." + v.romExtension;
        v.romTitle = std::string(lists.Metadata().TitleOf(v.rom));
        v.translatedRom = config.USETRANSFILE.Yes() ? std::string(lists.Metadata().TranslationOf(v.rom))
                                                     : std::string(texts::kNoTranslator);
    }
    v.configFileName = state.activePath;
    const size_t slash = state.activePath.rfind('\\');
    v.configName = slash == std::string::npos ? state.activePath : state.activePath.substr(slash + 1);
    v.configTitle = config.CONFIGNAME.empty() ? v.configName : config.CONFIGNAME;
    const size_t exeSlash = config.MAMEEXE.rfind('\\');
    v.emulatorDir = exeSlash == std::string::npos ? std::string() : config.MAMEEXE.substr(0, exeSlash);
    v.emulatorExe = exeSlash == std::string::npos ? config.MAMEEXE : config.MAMEEXE.substr(exeSlash + 1);
    v.itemCount = static_cast<int>(std::min<size_t>(count, INT32_MAX));
    v.selectedIndex = static_cast<int>(std::min<size_t>(selected, INT32_MAX));
    return v;
}

void PluginScriptHooks::FillCurrentItem() {
    const ScriptEventValues values = eventValues_();
    host_.ForEachObject([&](ScriptObject& object) { object.SetEventValues(values); });
}

void PluginScriptHooks::Reload() {
    // The previous configuration's plug-ins receive nothing more, whatever the next one brings.
    plugins_.Forget();
    for (int slot = 0; slot < ScriptHost::kPluginSlotCount; ++slot) {
        host_.ReleasePluginEngine(slot);
        host_.StartPluginEngine(slot, {});
    }
}

void PluginScriptHooks::FillConfigurationFields(std::string_view configName, std::string_view fileName) {
    plugins_.Load(frontEnd_.Config(), fileName);
    // The caller's first name is the configuration's title (CONFIGNAME setting, else the file name):
    // CONFIGNAME itself is the file name and CONFIGFILENAME the path as activated.
    const ScriptEventValues current = eventValues_();
    ForEachPlugin([&](ScriptObject& object) {
        object.eventValues.configTitle = std::string(configName);
        object.eventValues.configName = std::string(fileName);
        object.eventValues.configFileName = current.configFileName;
    });
}

void PluginScriptHooks::SendEvent(std::string_view event) {
    if (const auto known = PluginEventByName(event))
        plugins_.Send(*known);
}

bool PluginScriptHooks::OfferKey(uint32_t) {
    // The key code was given to every slot's object before (SetLastKey).
    frontEnd_.keyConsumed = false;
    plugins_.Send(PluginEvent::KeyPressed);
    const bool consumed = frontEnd_.keyConsumed;
    frontEnd_.keyConsumed = false;
    return consumed;
}

void PluginScriptHooks::SetControlEvent(std::string_view event) {
    ForEachPlugin([&](ScriptObject& object) { object.SetActionKey(std::string(event)); });
}

void PluginScriptHooks::SetLastKey(uint32_t virtualKey) {
    ForEachPlugin([&](ScriptObject& object) { object.SetLastKey(virtualKey); });
}

void PluginScriptHooks::SetPointer(int x, int y) {
    ForEachPlugin([&](ScriptObject& object) { object.SetPointer(x, y); });
}

void PluginScriptHooks::SetLeftButton(bool down) {
    ForEachPlugin([&](ScriptObject& object) { object.SetButton1(down); });
}

void PluginScriptHooks::SetRightButton(bool down) {
    ForEachPlugin([&](ScriptObject& object) { object.SetButton2(down); });
}

// -- The whole --

ScriptSubsystem::ScriptSubsystem(Services& given, FrontEndState& state, ListSubsystem& listSubsystem,
                                 LayoutSubsystem& layout, Navigation& navigation, FrameHooks& frame,
                                 LaunchHooks& launch, LightingHooks& lamps,
                                 ScriptHostOptions options)
    : spriteContext{given.files, given.pictures, given.text, given.log},
      frontEnd(given, state, layout, frame), lists(listSubsystem, navigation, state), actions(navigation, launch, state),
      media(given.files), lighting(lamps), services{given.files, given.log,   given.messages, given.clock, given.processes, spriteContext,
               frontEnd,    lists,       actions,        media,       lighting},
      host(services, std::move(options)), layoutScript(host, services), plugins(host, services),
      layoutHooks(host, frontEnd, layoutScript, plugins),
      pluginHooks(host, frontEnd, plugins, [&state, &listSubsystem, &navigation] {
          return CurrentEventValues(state, listSubsystem, navigation);
      }) {}

} // namespace quelix
