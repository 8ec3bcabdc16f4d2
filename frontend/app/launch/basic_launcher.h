#pragma once
// Launching as it stands: the emulator started from its argument list (emulator_command.h) in a
// GameSession, with a plain loading screen while it comes up. The return sequence is not handled here
// yet: the front end does the least that gives the menu back.
#include "frontend/app/hooks.h"

namespace quelix {

class Clock;
class DebugOutput;
class DisplayDevice;
class FileSystem;
class GameSession;
class KeyboardHook;
struct FrontEndState;

class BasicLauncher final : public LaunchHooks {
public:
    BasicLauncher(FrontEndState& state, GameSession& game, FileSystem& files, Clock& clock, DebugOutput& log,
                  KeyboardHook& hook, DisplayDevice& display);

    // One game at a time: nothing is launched while a session is in progress.
    void LaunchGame(std::string_view romName, bool asDemo) override;
    void DrawLoadingScreen() override;
    bool ReturnFromGame() override { return false; }

private:
    FrontEndState& state_;
    GameSession& game_;
    FileSystem& files_;
    Clock& clock_;
    DebugOutput& log_;
    KeyboardHook& hook_;
    DisplayDevice& display_;
};

} // namespace quelix
