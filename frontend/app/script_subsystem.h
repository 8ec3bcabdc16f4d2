#pragma once
// The script host in the running front end: the application's side of the interfaces scripting
// declares (settings, screen, lists, actions, lamps), the stand-in for media that is not wired yet,
// and the layout script's and plug-ins' hooks over one host: "Quelix.vbs" and the configuration's
// plug-ins are prepared into event code (LayoutScript, PluginSet) and run at the front end's events.
#include "frontend/app/hooks.h"
#include "frontend/display/sprite.h"
#include "frontend/scripting/layout_script.h"
#include "frontend/scripting/plugin_set.h"
#include "frontend/scripting/recording_script_services.h"
#include "frontend/scripting/script_host.h"

#include <functional>
#include <map>
#include <string>

namespace quelix {

class FileSystem;
class FrameHooks;
class Navigation;
class LayoutSubsystem;
class ListSubsystem;
struct FrontEndState;
struct Services;

class AppScriptFrontEnd final : public ScriptFrontEnd {
public:
    AppScriptFrontEnd(Services& services, FrontEndState& state, LayoutSubsystem& layout, FrameHooks& frame);
    FrontEndConfig& Config() override;
    ErrorDisplay ErrorDisplayKind() const override;
    Surface* BackBuffer() override;
    void Present() override;
    void ClearScreen() override;
    void DrawMenuFrame() override;
    void DrawText(int x, int y, std::string_view text, std::string_view face, int width, int height,
                  uint32_t colour) override;
    void DrawTextInRect(int left, int top, int right, int bottom, std::string_view text, std::string_view face,
                        int width, int height, uint32_t colour) override;
    int LayoutWidth() const override;
    int LayoutHeight() const override;
    std::optional<int> LayoutProperty(std::string_view name) const override;
    void SetLayoutProperty(std::string_view name, int value) override;
    void SetLayoutPropertyText(std::string_view name, std::string_view text) override;
    bool IsKeyDown(int virtualKey) const override;
    void ConsumeKey() override { keyConsumed = true; }
    void ShowCursor(bool visible) override;
    void RequestQuit() override { quitRequested = true; }
    void SetCocktail(bool on) override;

    bool keyConsumed = false;
    bool quitRequested = false;
    // The layout script's frame or layer event runs inside the composition of a frame: a frame
    // drawn from there (DisplayQuelix) would compose into the one being composed, whose pictures it
    // may replace under it. That frame is being drawn anyway.
    bool insideFrame = false;

private:
    Services& services_;
    FrontEndState& state_;
    LayoutSubsystem& layout_;
    FrameHooks& frame_;
    // With a legacy layout the settings are its own values, read and written by their keys; with a
    // layout of objects, which has no such settings, what scripts wrote is only kept for them.
    std::map<std::string, int, std::less<>> layoutProperties_;
    std::map<std::string, std::string, std::less<>> layoutTexts_;
};

class AppScriptLists final : public ScriptLists {
public:
    AppScriptLists(ListSubsystem& lists, Navigation& navigation, const FrontEndState& state);
    size_t GameCount() const override;
    std::string GameName(size_t index) const override;
    size_t SelectedIndex() const override;
    std::string TitleOf(std::string_view name) const override;
    std::string ParentOf(std::string_view name) const override;
    size_t CurrentCount() const override;
    std::string CurrentName(size_t index) const override;
    std::string CurrentExtension(size_t index) const override;
    size_t SimilarCount() const override;
    std::string SimilarName(size_t index) const override;
    void ClearCustomList() override;
    void AddToCustomList(std::string_view name, std::string_view extension) override;
    void InsertCustomListAt(size_t index, std::string_view name, std::string_view extension) override;
    size_t CustomCount() const override;
    // Shows that list, as the front end's own keys do; the list methods then read it.
    void SwitchTo(Kind kind) override;
    void Filter(std::string_view text, bool startsWith) override;
    std::string Translate(std::string_view rom) const override;

    ScriptJournal journal;

private:
    Kind CurrentKind() const;
    const std::vector<std::string>& Names() const;
    const std::vector<std::string>& Extensions() const;

    ListSubsystem& lists_;
    Navigation& navigation_;
    const FrontEndState& state_;
    Kind current_ = Kind::Game;
};

class AppScriptActions final : public ScriptActions {
public:
    AppScriptActions(Navigation& navigation, LaunchHooks& launch, FrontEndState& state);
    void Perform(ScriptAction action) override;
    void RunGame(std::string_view name) override;
    // Back, the favourites and every credit inserted, as the script asked for them.
    ScriptJournal journal;
    // Where ActionInsertCredit1/2 insert their coin (no coin delay, no events); none: only noted.
    CreditsHooks* credits = nullptr;

private:
    Navigation& navigation_;
    LaunchHooks& launch_;
    FrontEndState& state_;
};

// The script methods PlaySound, Play_MP3, Stop_MP3 and Is_MP3Playing on the front end's sounds and
// music, noted in the journal as well. Without media (unset): only noted, music counted as playing
// between Play_MP3 and Stop_MP3.
class AppScriptMedia final : public ScriptMedia {
public:
    explicit AppScriptMedia(FileSystem& files) : files_(files) {}
    void PlaySound(std::string_view name) override;
    void PlayMusic(std::string_view file) override;
    void StopMusic() override;
    bool MusicPlaying() const override;

    ScriptJournal journal;
    MediaHooks* media = nullptr;

private:
    FileSystem& files_;
    bool noted_ = false;
};

// The script methods LEDWIZ_* on the front end's lamps: the library's unit numbers (240 and on)
// become board numbers (1 and on).
class ScriptLightingAdapter final : public ScriptLighting {
public:
    explicit ScriptLightingAdapter(LightingHooks& lighting) : lighting_(lighting) {}
    void Init(int unit) override;
    void SetState(int unit, int output, bool on) override;
    void SetIntensity(int unit, int output, int level) override;
    void ClearStates() override;
    void ClearProfiles() override;
    void Send() override;
    // The board of a unit number; 0 (no board) outside the boards' units.
    static int BoardOf(int unit);

private:
    LightingHooks& lighting_;
};

class LayoutScriptHooks final : public ScriptHooks {
public:
    LayoutScriptHooks(ScriptHost& host, AppScriptFrontEnd& frontEnd, LayoutScript& script, PluginSet& plugins)
        : host_(host), frontEnd_(frontEnd), script_(script), plugins_(plugins) {}
    bool InitEngine() override;
    bool RunLayoutScript(std::string_view path) override;
    void ClearLayoutScript() override { script_.Clear(); }
    bool Running() const override;
    void SendConfigurationInitialised() override { script_.RunInitConfig(); }
    bool HasControls() const override { return script_.ControlScript(); }
    void SendControlEvent(std::string_view event) override { script_.RunControl(event); }
    bool WantsInput() const override { return script_.InputScript(); }
    void RunInputEvent() override { script_.RunInput(); }
    void RunFrameEvent() override;
    void RunLayerEvent(int layer) override;
    bool DrawsEveryFrame() const override { return script_.FrameScript() || plugins_.AnyRenders(); }
    void SetLastKey(uint32_t virtualKey) override;
    void SetPointer(int x, int y) override;
    void SetLeftButton(bool down) override;
    void SetRightButton(bool down) override;
    bool ErrorDialogOpen() const override { return host_.OpenDialog() != nullptr; }
    void DrawErrorDialog() override { host_.DrawErrorDialog(); }
    void ErrorDialogKey(uint32_t virtualKey) override { host_.ErrorDialogKey(virtualKey); }
    void ErrorDialogClick(int x, int y) override { host_.ErrorDialogClick(x, y); }
    bool QuitRequested() const override { return frontEnd_.quitRequested; }

private:
    ScriptObject* Object();
    ScriptHost& host_;
    AppScriptFrontEnd& frontEnd_;
    LayoutScript& script_;
    PluginSet& plugins_;
};

// The event values of the selected entry and the active configuration, as scripts read them.
ScriptEventValues CurrentEventValues(const FrontEndState& state, ListSubsystem& lists,
                                     const Navigation& navigation);

class PluginScriptHooks final : public PluginHooks {
public:
    PluginScriptHooks(ScriptHost& host, AppScriptFrontEnd& frontEnd, PluginSet& plugins,
                      std::function<ScriptEventValues()> eventValues)
        : host_(host), frontEnd_(frontEnd), plugins_(plugins), eventValues_(std::move(eventValues)) {}
    // Every script object (the layout's and each plug-in slot's) gets the event values.
    void FillCurrentItem() override;
    // Every slot's engine is released and started again, occupied or not.
    void Reload() override;
    // Reads the configuration's plug-ins (its file is read by now), then names it in every slot.
    void FillConfigurationFields(std::string_view configName, std::string_view fileName) override;
    void SendEvent(std::string_view event) override;
    bool OfferKey(uint32_t virtualKey) override;
    void SetControlEvent(std::string_view event) override;
    void SetLastKey(uint32_t virtualKey) override;
    void SetPointer(int x, int y) override;
    void SetLeftButton(bool down) override;
    void SetRightButton(bool down) override;

private:
    void ForEachPlugin(const std::function<void(ScriptObject&)>& visit);
    ScriptHost& host_;
    AppScriptFrontEnd& frontEnd_;
    PluginSet& plugins_;
    std::function<ScriptEventValues()> eventValues_;
};

struct ScriptSubsystem {
    ScriptSubsystem(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
                    Navigation& navigation, FrameHooks& frame, LaunchHooks& launch, LightingHooks& lamps,
                    ScriptHostOptions options = {});
    ScriptSubsystem(const ScriptSubsystem&) = delete;
    ScriptSubsystem& operator=(const ScriptSubsystem&) = delete;

    SpriteContext spriteContext;
    AppScriptFrontEnd frontEnd;
    AppScriptLists lists;
    AppScriptActions actions;
    AppScriptMedia media;
    ScriptLightingAdapter lighting;
    ScriptServices services;
    ScriptHost host;
    LayoutScript layoutScript;
    PluginSet plugins;
    LayoutScriptHooks layoutHooks;
    PluginScriptHooks pluginHooks;
};

} // namespace quelix
