#pragma once
// Runs the real front end on a cabinet folder with everything the operating system would give it
// replaced by memory: a virtual clock, a presenter that keeps the frames, a queue of window events, a
// keyboard hook and processes that a timed script drives. Tests and benchmarks use it in-process;
// the program quelix-testdriver runs it on a folder and writes the frames and the log.
//
// Script: one step per line, "#" starts a comment, times are virtual milliseconds since start-up.
//   at T key CODE          key down and key up (Windows virtual-key code, e.g. 49 for "1")
//   at T keydown CODE | keyup CODE
//   at T mouse X Y         pointer move
//   at T click X Y         left button down and up there
//   at T rclick X Y        right button down and up there
//   at T motion DX DY      the relative mouse (trackball, spinner) moves by DX, DY
//   at T joy x|y VALUE     joystick 1's axis stands at VALUE (0 to 65535, centre 32767)
//   at T joybutton N down|up  joystick 1's button N (1 to 32)
//   at T joystick unplugged|plugged  joystick 1 is pulled out or plugged in (again)
//   at T coin 1|2          a coin key seen by the keyboard hook ("5" or "6")
//   at T escape            Escape seen by the keyboard hook
//   at T focus lost|gained the front end loses or regains the foreground
//   at T exit CODE         the running game's process ends with CODE (recorded processes only)
//   at T shot NAME         keep the frame on screen as NAME (NAME.png in the output folder)
//   at T close             the window is asked to close
//   at T terminate         the process is asked to stop (SIGTERM, Ctrl-C)
//   end T                  stop the run at T (default: 10 ms after the last step)
#include "frontend/app/display_screen.h"
#include "frontend/app/front_end.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/app/standard_subsystems.h"
#include "frontend/display/display_device.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/joystick.h"
#include "platform/keyboard_state.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/picture_decoder.h"
#include "platform/power/power_control.h"
#include "platform/presenter.h"
#include "platform/process.h"
#include "platform/relative_mouse.h"
#include "platform/text_renderer.h"
#include "platform/window_events.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quelix {

struct DriverStep {
    enum class Kind {
        KeyDown,
        KeyUp,
        Key,
        Mouse,
        Click,
        RightClick,
        Motion,
        JoyAxis,
        JoyButton,
        JoyPlug,
        Coin,
        Escape,
        Focus,
        Exit,
        Shot,
        Close,
        Terminate
    };
    uint32_t at = 0;
    Kind kind = Kind::Key;
    // key code, coin number, exit code, focus gained (1) or lost (0), axis value, button number,
    // joystick plugged (1) or unplugged (0)
    int value = 0;
    int axis = 0;      // 0 x, 1 y
    bool down = false; // joystick buttons
    int x = 0;
    int y = 0;
    std::string name;
};

struct DriverScript {
    std::vector<DriverStep> steps; // in time order (stable for equal times)
    std::optional<uint32_t> end;
};

// Nothing and a message naming the line when the script cannot be read.
std::optional<DriverScript> ParseDriverScript(std::string_view text, std::string& error);

struct DriverOptions {
    CommandLine commandLine;
    // The subsystems to run with; with `standardSubsystems` the session makes the real ones (then
    // `hooks` is not read).
    Hooks hooks;
    bool standardSubsystems = false;
    std::string currentFolder = "C:\\QueLixFE";
    uint32_t frameMs = 16;      // each presented frame takes this long (vsync)
    uint32_t clockStart = 1000; // the tick count at start-up
    int displayStartAttempts = 3;
    TextRenderer* text = nullptr; // default: block glyphs
    // Start real processes (the emulator itself) instead of recording them; waits then also pass in
    // real time, so that the virtual clock keeps pace with the programs it started.
    bool realProcesses = false;
    ledwiz::Transport* lightingTransport = nullptr; // default: the system's HID layer
};

// One run of the front end on a cabinet.
class DriverSession {
public:
    DriverSession(FileSystem& files, DriverOptions options);
    ~DriverSession();

    // StartFrontEnd; false when start-up failed (the program would end with a non-zero code).
    bool Start();
    // Runs the loop and the script's steps until `until` (virtual ms since start-up), the script's end
    // or the quit message, whichever comes first.
    void Run(const DriverScript& script);
    void RunFor(uint32_t milliseconds);

    uint32_t Elapsed() { return clock.Ticks() - options_.clockStart; }
    bool Quit() const { return quit_; }
    // Loop passes run so far; a loop that waits for what is due runs few, one that spins runs many.
    size_t Passes() const { return passes_; }
    int ExitCode() const { return exitCode_; }
    const MemoryPresenter::Frame* LastFrame() const;

    // Every action the controls handed on, with its time (virtual ms since start-up); the actions
    // still reach the sink of the options' hooks, or else the front end.
    struct HandedAction {
        uint32_t at = 0;
        Action action = Action::NextEntry;
    };
    std::vector<HandedAction> handedActions;

    struct Shot {
        std::string name;
        MemoryPresenter::Frame frame;
    };
    std::vector<Shot> shots;

    // What the front end runs on, for tests to look at and to drive.
    VirtualClock clock;
    RecordingDebugOutput log;
    RecordingMessageBoxes messages{&log};
    FakeProcessRunner processes;
    // Used instead of `processes` with DriverOptions::realProcesses.
    PosixProcessRunner realProcesses;
    FakeKeyboardHook hook;
    // Joystick 1, plugged in and centred, and the relative mouse.
    MemoryJoystick joystick;
    MemoryRelativeMouse mouse;
    // The keyboard snapshot: a key is held from its keydown step to its keyup step.
    MemoryKeyboardState keyboard;
    // Power-off goes to logind over a bus that only records the call (and answers as told).
    FakeSystemBus systemBus;
    LogindPowerControl power{systemBus};
    class Events;
    std::unique_ptr<Events> events;
    class ActionTee;
    std::unique_ptr<ActionTee> actionTee;
    class ClockedPresenter;
    std::unique_ptr<ClockedPresenter> presenter;
    MemoryPresenter& Presented();
    // How often the front end asked for its window to be raised.
    int Raises() const;
    std::unique_ptr<TextRenderer> ownText;
    std::unique_ptr<PictureDecoder> ownPictures;
    std::unique_ptr<DisplayDevice> device;
    std::unique_ptr<DisplayScreen> screen;
    // Set by the script's "terminate", as the program's signal handler sets its own.
    std::atomic<bool> stopRequested{false};
    std::unique_ptr<Services> services;
    std::unique_ptr<FrontEndState> state;
    std::unique_ptr<GameSession> game;
    // The real subsystems, with DriverOptions::standardSubsystems.
    std::unique_ptr<StandardSubsystems> standard;
    std::unique_ptr<FrontEnd> frontEnd;

private:
    void Apply(const DriverStep& step);
    void RunUntil(uint32_t until, const std::vector<DriverStep>& steps, size_t& next);

    FileSystem& files_;
    DriverOptions options_;
    bool quit_ = false;
    int exitCode_ = 0;
    size_t passes_ = 0;
};

} // namespace quelix
