/*
 * Starts the emulator for a rom through the shared GameSession and draws a plain loading screen.
 * LaunchGame does nothing while a session is in progress. Otherwise it builds the argument list
 * and working folder from the configuration and starts the process only when that list is
 * non-empty. A missing rom or a failed start is logged, and nothing else changes. On success it
 * stamps the last input time and, for a demo, arms the session's demo timer.
 */
#include "frontend/app/launch/basic_launcher.h"

#include "frontend/app/app_texts.h"
#include "frontend/app/front_end_state.h"
#include "frontend/app/launch/emulator_command.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/display/display_device.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/process.h"

#include <algorithm>

namespace quelix {

BasicLauncher::BasicLauncher(FrontEndState& state, GameSession& game, FileSystem& files, Clock& clock,
                             DebugOutput& log, KeyboardHook& hook, DisplayDevice& display)
    : state_(state), game_(game), files_(files), clock_(clock), log_(log), hook_(hook), display_(display) {}

void BasicLauncher::LaunchGame(std::string_view romName, bool asDemo) {
    if (game_.InProgress())
        return; // a second press before the return starts nothing
    const FrontEndConfig& config = state_.Config();
    // The key count is reset before the rom check, so a press with no rom still clears it.
    hook_.ResetKeyCount();
    if (romName.empty()) {
        log_.Write(texts::kNoGameToRun);
        return;
    }
    ProcessOptions options;
    options.arguments = EmulatorArguments(config, files_, romName);
    options.workingFolder = EmulatorFolder(config, files_);
    const std::string line = CommandLineText(options.arguments);
    // An empty list (no emulator configured) skips Start and is logged as a run error with an
    // empty command line.
    auto process = options.arguments.empty() ? std::nullopt : game_.Start(options);
    if (!process) {
        log_.Write(std::string(texts::kErrorRunningGame) + line + "\r\n");
        return;
    }
    // The launch becomes the latest input, so input-idle timing counts from it.
    state_.stamps.lastInput = clock_.Ticks();
    state_.MarkFrameDirty();
    log_.Write(line + "\r\n" + options.workingFolder + "\r\n");
    if (asDemo) {
        log_.Write(texts::kTimerInit);
        // A negative GAMEDEMODELAY is clamped to 0 before the unsigned cast so it cannot become a
        // huge period; -5 gives 0, a timer due at once.
        game_.SetDemoTimer(static_cast<uint32_t>(std::max<int32_t>(0, config.GAMEDEMODELAY)));
    }
}

void BasicLauncher::DrawLoadingScreen() {
    if (!display_.Initialised())
        return;
    display_.Clear();
    Surface& back = display_.BackBuffer();
    display_.SetFaceName("Arial");
    display_.DrawTextInRect(back.Bounds(), std::string(texts::kLoadingText), 0, 32, 0x00FFFFFF,
                            TextAlign::Center, true);
}

} // namespace quelix
