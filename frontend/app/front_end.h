#pragma once
// The front end's process-wide state and its life: start-up, activation of a configuration, the main
// loop and the window procedure. One user-interface thread owns all of it.
#include "frontend/app/command_line.h"
#include "frontend/app/hooks.h"
#include "frontend/app/screen.h"
#include "frontend/settings/settings.h"
#include "platform/window_events.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelix {

class Clock;
class DebugOutput;
class DisplayDevice;
class PictureDecoder;
class TextRenderer;
class EventSource;
class FileSystem;
class KeyboardHook;
class MessageBoxes;
class ProcessRunner;

// The operating-system side the front end runs on; the real program and the test driver each make one.
struct Services {
    FileSystem& files;
    Clock& clock;
    DebugOutput& log;
    MessageBoxes& messages;
    ProcessRunner& processes;
    EventSource& events;
    Screen& screen;
    KeyboardHook& hook;
    // The front end's folder as the missing-file message shows it.
    std::string currentFolder;
    // How often start-up tries to open the display before giving up (0: until it works, as a cabinet
    // that boots before its display is ready needs).
    int displayStartAttempts = 0;
    // Run in a window whatever the configuration says (a desktop, not a cabinet).
    bool forceWindowed = false;
    // What composing frames needs beyond the Screen: the display device with its back buffer, the
    // picture decoder and the text renderer (null where a test runs without them).
    DisplayDevice* display = nullptr;
    PictureDecoder* pictures = nullptr;
    TextRenderer* text = nullptr;
};

struct StateFlags {
    bool active = false;
    bool attract = false;
    bool saverInitialised = false;
    bool loadingDrawn = false;
    bool plugNPlay = false;
    bool startedInPlugNPlay = false;
    bool preview = false;
    bool windowed = false;
    bool displayUsable = false;
    bool singleStep = false;
    bool userListMode = false;
    bool soundsOn = false;
    bool gameRunning = false;
    bool exiting = false;
    bool selectorOpen = false;
    bool selectorKeyMode = false;
    bool overlayOpen = false;
    bool overlayKeyMode = false;
    bool filterOpen = false;
    bool cloneList = false;
    bool playPending = false;
};

struct TimingStamps {
    uint32_t lastInput = 0;
    uint32_t lastFrame = 0;
    uint32_t lastHeldInput = 0;
    uint32_t slideShowChange = 0;
    uint32_t loopStart = 0;
    bool loopStarted = false;
};

class FrontEnd {
public:
    static constexpr uint32_t kDemoTimerId = 240272;

    FrontEnd(Services& services, const Hooks& hooks, CommandLine commandLine);

    bool StartFrontEnd();
    bool ActivateConfiguration(const std::string& path);
    void LoadConfigurationContent();
    void RunFrame();

    // Runs the main loop until the quit message; returns its exit code.
    int RunMainLoop();
    // One pass of the loop; false once the quit message was taken. The test driver steps with it.
    bool LoopPass();
    // The window procedure.
    void HandleEvent(const WindowEvent& event);

    // Posts the quit message (the window was destroyed).
    void PostQuit(int exitCode);
    // Asks the window to close (as the exit sequence does); the loop then ends with code 0.
    void RequestClose();

    // The demo timer (one per window; launching a game sets it).
    void SetDemoTimer(uint32_t periodMs);
    void KillDemoTimer();
    bool DemoTimerSet() const { return demoTimer_.has_value(); }
    void OnDemoTimer();

    // A launched game's process (Part of launching; kept here because the loop watches it).
    void SetGameProcess(std::optional<int64_t> process) { gameProcess_ = process; }
    std::optional<int64_t> GameProcess() const { return gameProcess_; }

    Settings& GetSettings() { return settings_; }
    FrontEndConfig& Config() { return settings_.config; }
    StateFlags& Flags() { return flags_; }
    TimingStamps& Stamps() { return stamps_; }
    const std::vector<std::string>& ConfigurationHistory() const { return history_; }
    const std::vector<std::string>& CheckPoints() const { return checkPoints_; }
    const std::string& ActiveConfigurationPath() const { return activePath_; }
    const CommandLine& GetCommandLine() const { return commandLine_; }
    Services& GetServices() { return services_; }
    const Hooks& GetHooks() { return hooks_; }
    int AutoRepeatCount() const { return autoRepeat_; }
    int ExitCode() const { return exitCode_; }

private:
    bool ChooseConfiguration();
    bool OpenDisplay(bool retryForever, int attempts);
    DisplayMode CurrentMode() const;
    void ActivePass();
    void InactivePass();
    void WaitForNextDue();
    void OnKeyDown(uint32_t key);
    void OnActivateApplication(bool active);
    // The least of the return from a game, while no launcher takes it on.
    void ReturnToMenu();
    void ProcessHeldInput();
    void DrawFrameCounter();
    void LaunchRandomGame(bool asDemo);
    void Exit();
    void Log(std::string_view text);

    Services& services_;
    Hooks hooks_;
    CommandLine commandLine_;
    Settings settings_;
    StateFlags flags_;
    TimingStamps stamps_;
    std::vector<std::string> history_;
    std::vector<std::string> checkPoints_;
    std::string activePath_;
    std::string positionMemoryPath_;
    std::string backgroundMusic_; // host path of the layout's "BkMusic.mp3", empty without one
    std::optional<int64_t> gameProcess_;
    struct DemoTimer {
        uint32_t period;
        uint32_t start;
    };
    std::optional<DemoTimer> demoTimer_;
    int autoRepeat_ = 0;
    int frameCount_ = 0;
    uint32_t lastFrameCountShown_ = 0;
    int shownFrameCount_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool inactiveLogged_ = false;
    // The foreground went to a game we started: its end, however it comes, gives the menu back.
    bool awaitingGameEnd_ = false;
    bool mainScriptRunning_ = false;
};

} // namespace quelix
