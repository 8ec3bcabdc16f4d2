#pragma once
// Launching: the run action on a game, the emulator's command, the configuration's command templates
// (pre-run, post-run, load-configuration, three custom commands), per-game command lines, the loading
// screen and the return from a game. Every program is started from an argument list in a folder of
// its own choosing; the front end never changes its own current folder. The game's process lives in
// the GameSession; a watcher thread wakes the loop when it ends, and only the main thread reaps.
#include "frontend/app/hooks.h"
#include "frontend/app/launch/launch_command.h"
#include "frontend/app/launch/process_watcher.h"
#include "platform/process.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

class Clock;
class DebugOutput;
class DisplayDevice;
class EventSource;
class FileSystem;
class GameSession;
class KeyboardHook;
class PictureDecoder;
class Screen;
class TextRenderer;
struct FrontEndConfig;
struct FrontEndState;

// What launching runs on.
struct LaunchServices {
    FileSystem& files;
    Clock& clock;
    DebugOutput& log;
    ProcessRunner& processes;
    KeyboardHook& hook;
    DisplayDevice& display;
    Screen& screen;
    PictureDecoder& pictures;
    TextRenderer& text;
    // Woken from the watcher's thread when the game ends.
    EventSource& events;
};

// What launching looks up in the lists; an unset one finds nothing.
struct LaunchLookups {
    // The parent of a clone ("" when none).
    std::function<std::string(std::string_view)> parentOf;
    // The translation of a rom name ("NOT_FOUND" when none).
    std::function<std::string(std::string_view)> translationOf;
    // True when the rom (upper-cased) is in the vertical list.
    std::function<bool(std::string_view)> isVertical;
};

// The subsystems launching tells about a game; an unset one is a do-nothing default.
struct LaunchPeers {
    PluginHooks* plugins = nullptr;
    MediaHooks* media = nullptr;
    LightingHooks* lighting = nullptr;
    CreditsHooks* credits = nullptr;
};

enum class TemplateCommandKind { PreRun, PostRun, LoadConfiguration, Custom1, Custom2, Custom3 };

class Launcher final : public LaunchHooks {
public:
    Launcher(FrontEndState& state, GameSession& game, LaunchServices services, LaunchLookups lookups,
             LaunchPeers peers = {});
    ~Launcher() override;

    // The hooks the front end calls.
    void LaunchGame(std::string_view romName, bool asDemo) override;
    void RunSelected(std::string_view romName, std::string_view extension) override;
    void RunSelectedWithConfiguration(std::string_view romName, std::string_view extension,
                                      std::string_view configurationPath) override;
    bool RunCommandLine(std::string_view commandLine) override { return RunCommandLine(commandLine, false); }
    void RunLoadConfigCommand(std::string_view configPath) override;
    void RunCustomCommand(int number, std::string_view name, std::string_view extension) override;
    void DrawLoadingScreen() override;
    bool ReturnFromGame() override;
    void FinishReturn(bool gameWasRunning) override;
    void ReapChildren() override;

    // The default run: the emulator of MAMEEXE with the rom's argument. `ownExtension` is the entry's
    // own (multi-extension lists). A demo (launched by attract mode) can be ended by the demo timer;
    // a game the player started never is. False when nothing was started.
    bool RunGame(std::string_view romName, std::string_view ownExtension, bool asDemo);
    // A complete command line (per-game command lines, tools), split and started as it is.
    bool RunCommandLine(std::string_view commandLine, bool asDemo);
    // A template command of the configuration with a rom name (or, for the load-configuration
    // command, the configuration path). True when it was started (and, when asked, has ended).
    bool RunTemplateCommand(TemplateCommandKind kind, std::string_view value);

    const std::string& LastLaunched() const { return lastLaunched_; }
    std::optional<ProcessHandle> PreRunProcess() const { return preRun_; }
    bool Watching() const { return watcher_.Watching(); }
    int Activations() const { return activations_; }

private:
    bool StartGame(const LaunchCommand& command, bool hidden, bool asDemo);
    void ShowRunError(std::string_view line);
    void DrawLoadingPicture();
    std::string EmulatorFolder() const;
    // The configuration of a multi-emulator list's entry in force in place of the active one; false
    // (and the active one kept) when it cannot be read.
    bool UseGameConfiguration(std::string_view path);
    void RestoreConfiguration();

    FrontEndState& state_;
    GameSession& game_;
    LaunchServices s_;
    LaunchLookups lookups_;
    LaunchPeers peers_;
    ProcessWatcher watcher_;
    std::string lastLaunched_;
    std::optional<ProcessHandle> preRun_;
    // The multi-emulator entry's configuration file of the last game ("" for others), and the active
    // configuration while that one is in force.
    std::string gameConfiguration_;
    std::unique_ptr<FrontEndConfig> savedConfiguration_;
    int activations_ = 0;
    struct LoadingPicture;
    std::unique_ptr<LoadingPicture> loadingPicture_;
};

} // namespace quelix
