#pragma once
// The front end's life: start-up, activation of a configuration, the main loop and the window
// procedure. One user-interface thread runs all of it. The shared state (FrontEndState) and the
// running game (GameSession) are made first and handed to the subsystems and to FrontEnd alike.
#include "frontend/app/control_hand_off.h"
#include "frontend/app/front_end_state.h"
#include "frontend/app/hooks.h"
#include "frontend/app/layers/standard_layers.h"
#include "frontend/app/screen.h"
#include "frontend/settings/game_controls.h"
#include "platform/window_events.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class AudioOutput;
class VideoSource;
class Clock;
class DebugOutput;
class DisplayDevice;
class EventSource;
class FileSystem;
class GameSession;
class JoystickDevice;
class KeyboardState;
class RelativeMouse;
class KeyboardHook;
class MessageBoxes;
class PictureDecoder;
class PowerControl;
class ProcessRunner;
class TextRenderer;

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
    // What composing frames needs beyond the Screen: the display device with its back buffer, the
    // picture decoder and the text renderer.
    DisplayDevice& display;
    PictureDecoder& pictures;
    TextRenderer& text;
    // Set from outside the loop (a signal) to ask the front end to leave; every wait looks at it.
    const std::atomic<bool>& stopRequested;
    // The front end's folder as the missing-file message shows it.
    std::string currentFolder;
    // How often start-up tries to open the display before giving up (0: until it works, as a cabinet
    // that boots before its display is ready needs).
    int displayStartAttempts = 0;
    // Run in a window whatever the configuration says (a desktop, not a cabinet).
    bool forceWindowed = false;
    // The first joystick and the relative mouse (trackball, spinner); none when null.
    JoystickDevice* joystick = nullptr;
    RelativeMouse* mouse = nullptr;
    // The keyboard snapshot for "is this key held now"; none when null.
    KeyboardState* keyboard = nullptr;
    // Sounds and music; null: the standard subsystems play into memory (tests, the test driver).
    AudioOutput* audio = nullptr;
    // Videos; null: only the videos a test registers in the menu frame's own source play.
    VideoSource* video = nullptr;
    // Switching the machine off; null: every request is refused (tests, the test driver).
    PowerControl* power = nullptr;
};

class FrontEnd {
public:
    static constexpr uint32_t kDemoTimerId = 240272;
    // Longest stretch any wait of the front end sleeps before it looks at the window again.
    static constexpr uint32_t kWaitSliceMs = 100;
    // A display that could not be rebuilt is tried again this often.
    static constexpr uint32_t kDisplayRetryMs = 1000;
    // SDL makes no window wider or taller than this.
    static constexpr int kLargestDisplaySide = 16384;

    FrontEnd(Services& services, FrontEndState& state, GameSession& game, const Hooks& hooks);

    bool StartFrontEnd();
    bool ActivateConfiguration(const std::string& path);
    void LoadConfigurationContent();
    void RunFrame();

    // One pass of the loop; false once the quit message was taken. The test driver steps with it.
    bool LoopPass();
    // The window procedure.
    void HandleEvent(const WindowEvent& event);

    // Posts the quit message (the window was destroyed); a game still running is ended with it.
    void PostQuit(int exitCode);
    // Asks the window to close (as the exit sequence does); the loop then ends with code 0.
    void RequestClose();
    void OnDemoTimer();

    // The subsystems that still run as do-nothing defaults, by name.
    const std::vector<std::string_view>& DefaultSubsystems() const { return defaults_; }

    // Shared with the subsystems that are still given the front end itself.
    Services& GetServices() { return services_; }
    const Hooks& GetHooks() { return hooks_; }
    FrontEndState& State() { return state_; }
    GameSession& Game() { return game_; }
    Settings& GetSettings() { return state_.settings; }
    FrontEndConfig& Config() { return state_.settings.config; }
    StateFlags& Flags() { return state_.flags; }
    TimingStamps& Stamps() { return state_.stamps; }
    int AutoRepeatCount() const { return state_.autoRepeat; }
    // The key-down handling (its cocktail flip and coin debounce).
    KeyDownHandler& Keys() { return *keys_; }
    // The joystick and the relative mouse.
    GameControls& Controls() { return *controls_; }
    // The front end's own carrying out of actions (for a sink given in the hooks to pass them on).
    ActionSink& OwnActions() { return ownActions_; }
    // Whether a key is held now (a script asks; the password prompt and the video read held keys).
    bool KeyHeld(int32_t virtualKey);
    // Lets the relative mouse go (before a game starts, so that the emulator gets it).
    void ReleaseMouse() { controls_->ReleaseMouse(); }
    int ExitCode() const { return exitCode_; }

private:
    bool ChooseConfiguration();
    bool OpenDisplay(bool retryForever, int attempts);
    DisplayMode CurrentMode() const;
    void ActivePass();
    void InactivePass();
    void AttractPass();
    void WaitForNextDue();
    uint32_t MsUntilNextDue();
    bool FrameDue(uint32_t now);
    void OnKeyDown(uint32_t key);
    void OnMenuKey(uint32_t key);
    // Carries out an action the controls handed on (when no sink was given in the hooks).
    void CarryOut(Action action);
    void RunCustomCommand(int number);
    void StartMaintenanceProgram();
    friend class FrontEndActions;
    void OnActivateApplication(bool active);
    // The least of the return from a game, while no launcher takes it on.
    void ReturnToMenu();
    void RetryDisplay();
    void LaunchRandomGame(bool asDemo);
    void Exit();
    void Log(std::string_view text);
    bool StopRequested() const { return services_.stopRequested.load(std::memory_order_relaxed); }

    Services& services_;
    FrontEndState& state_;
    GameSession& game_;
    Hooks hooks_;
    std::vector<std::string_view> defaults_;
    std::vector<InputListener*> inputListeners_;
    StandardLayers layers_;
    HookControlListeners controlListeners_{hooks_};
    FrontEndActions ownActions_{*this};
    std::unique_ptr<KeyDownHandler> keys_;
    std::unique_ptr<GameControls> controls_;
    std::optional<int64_t> maintenanceProcess_; // the F11 program while it may still run
    std::string positionMemoryPath_;
    std::string backgroundMusic_; // host path of the layout's "BkMusic.mp3", empty without one
    bool quit_ = false;
    int exitCode_ = 0;
    bool inactiveLogged_ = false;
    bool mainScriptRunning_ = false;
    bool stopSeen_ = false;
    // A LOADSLEEP under way: no frame until then, but the window is still heard.
    bool loadSleeping_ = false;
    uint32_t loadSleepUntil_ = 0;
    // The display could not be rebuilt: tried again from the loop.
    uint32_t lastDisplayRetry_ = 0;
    bool displayFailureLogged_ = false;
};

} // namespace quelix
