#pragma once
// Subsystem stand-ins that write down what the front end asked of them, in order, into one journal.
#include "frontend/app/front_end.h"
#include "frontend/app/test_driver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quelix::testing {

struct Journal {
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool Has(const std::string& call) const { return Count(call) > 0; }
};

struct RecordingLists : ListHooks {
    explicit RecordingLists(Journal& j) : journal(j) {}
    Journal& journal;
    std::vector<std::string> games;
    bool placeholders = false;
    bool PlaceholdersOnly() const override { return placeholders; }
    std::vector<std::string> modules;
    size_t configFiles = 0;
    void AddPlugNPlayModule(std::string_view name) override { modules.emplace_back(name); }
    void ReadVerticalList() override { journal.Add("ReadVerticalList"); }
    void BuildConfigurationFileList() override { journal.Add("BuildConfigurationFileList"); }
    void BuildDatList() override { journal.Add("BuildDatList"); }
    void ReadCloneList() override { journal.Add("ReadCloneList"); }
    void ReadTitleList() override { journal.Add("ReadTitleList"); }
    void BuildGameList() override { journal.Add("BuildGameList"); }
    size_t GameCount() const override { return games.size(); }
    std::string RomName(size_t index) const override { return games.at(index); }
    std::string FileName(size_t index) const override { return games.at(index) + ".zip"; }
    size_t ConfigurationFileCount() const override { return configFiles; }
};

struct RecordingLayout : LayoutHooks {
    explicit RecordingLayout(Journal& j) : journal(j) {}
    Journal& journal;
    bool readable = true;
    bool ReadLayout(std::string_view path) override {
        journal.Add("ReadLayout " + std::string(path));
        return readable;
    }
    int control = 1;
    int ListControl() const override { return control; }
};

struct RecordingNavigation : NavigationHooks {
    explicit RecordingNavigation(Journal& j) : journal(j) {}
    Journal& journal;
    void KeyToAction(uint32_t key) override { journal.Add("KeyToAction " + std::to_string(key)); }
    void DoAction(Action action) override { journal.Add("Action " + std::string(ActionName(action))); }
    void PollGameControls() override { journal.Add("PollGameControls"); }
    void OpenConfigurationSelector() override { journal.Add("OpenConfigurationSelector"); }
    void HandleClick(int x, int y) override {
        journal.Add("HandleClick " + std::to_string(x) + "," + std::to_string(y));
    }
    // What the selector does with a key (a test closes it on Escape, as the real one does).
    std::function<void(uint32_t)> onSelectorKey;
    void SelectorKey(uint32_t key) override {
        journal.Add("SelectorKey " + std::to_string(key));
        if (onSelectorKey)
            onSelectorKey(key);
    }
    void OverlayKey(uint32_t key) override { journal.Add("OverlayKey " + std::to_string(key)); }
};

struct RecordingIdle : IdleHooks {
    explicit RecordingIdle(Journal& j) : journal(j) {}
    Journal& journal;
    void ScreenSaverStep() override { journal.Add("ScreenSaverStep"); }
    void PlayRandomSong() override { journal.Add("PlayRandomSong"); }
};

struct RecordingFrame : FrameHooks {
    explicit RecordingFrame(Journal& j) : journal(j) {}
    Journal& journal;
    void ComposeMenuFrame() override { journal.Add("ComposeMenuFrame"); }
};

struct RecordingPlugins : PluginHooks {
    explicit RecordingPlugins(Journal& j) : journal(j) {}
    Journal& journal;
    void SendEvent(std::string_view event) override { journal.Add("Event " + std::string(event)); }
    void SetLastKey(uint32_t key) override { journal.Add("PluginKey " + std::to_string(key)); }
    void SetControlEvent(std::string_view event) override { journal.Add("Control " + std::string(event)); }
    void SetPointer(int x, int y) override {
        journal.Add("PluginPointer " + std::to_string(x) + "," + std::to_string(y));
    }
};

struct RecordingScripts : ScriptHooks {
    explicit RecordingScripts(Journal& j) : journal(j) {}
    Journal& journal;
    void SetLastKey(uint32_t key) override { journal.Add("ScriptKey " + std::to_string(key)); }
    // A layout script that runs, took the controls, asked for input events.
    bool running = false;
    bool controls = false;
    bool input = false;
    bool Running() const override { return running; }
    bool HasControls() const override { return controls; }
    void SendControlEvent(std::string_view event) override { journal.Add("ScriptEvent " + std::string(event)); }
    bool WantsInput() const override { return input; }
    void RunInputEvent() override { journal.Add("ScriptInput"); }
    void SetPointer(int x, int y) override {
        journal.Add("ScriptPointer " + std::to_string(x) + "," + std::to_string(y));
    }
};

// Launching as the launcher will do it: start the emulator in the game session, set the demo timer.
struct RecordingLaunch : LaunchHooks {
    explicit RecordingLaunch(Journal& j) : journal(j) {}
    Journal& journal;
    GameSession* game = nullptr;
    const FrontEndState* state = nullptr;
    void LaunchGame(std::string_view rom, bool asDemo) override {
        journal.Add(std::string(asDemo ? "LaunchDemo " : "LaunchGame ") + std::string(rom));
        ProcessOptions options;
        options.arguments = {"mame", std::string(rom)};
        if (game->Start(options) && asDemo)
            game->SetDemoTimer(static_cast<uint32_t>(state->Config().GAMEDEMODELAY));
    }
    // Made for one session's game and state.
    void Use(DriverSession& session) {
        game = session.game.get();
        state = session.state.get();
    }
};

// The actions the controls hand on, in the journal as "Do NAME".
struct RecordingActions : ActionSink {
    explicit RecordingActions(Journal& j) : journal(j) {}
    Journal& journal;
    void DoAction(Action action) override { journal.Add("Do " + std::string(ActionName(action))); }
};

// All of them, wired into driver options.
struct RecordingSubsystems {
    Journal journal;
    RecordingLists lists{journal};
    RecordingLayout layout{journal};
    RecordingNavigation navigation{journal};
    RecordingIdle idle{journal};
    RecordingFrame frame{journal};
    RecordingPlugins plugins{journal};
    RecordingScripts scripts{journal};
    Hooks Wire() {
        Hooks hooks;
        hooks.lists = &lists;
        hooks.layout = &layout;
        hooks.navigation = &navigation;
        hooks.idle = &idle;
        hooks.frame = &frame;
        hooks.plugins = &plugins;
        hooks.scripts = &scripts;
        return hooks;
    }
};

} // namespace quelix::testing
