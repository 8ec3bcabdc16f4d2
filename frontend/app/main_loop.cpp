// The main loop and the per-frame pass.
#include "frontend/app/front_end.h"

#include "frontend/app/app_texts.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/app/random_entry.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/log.h"

#include <algorithm>
#include <climits>

namespace quelix {

namespace {

// Milliseconds from `elapsed` to `period` (0 once it has passed).
uint32_t Remaining(uint32_t elapsed, uint32_t period) {
    return elapsed >= period ? 0 : period - elapsed;
}

} // namespace

void FrontEnd::PostQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
    // The front end does not leave a game behind, whatever ends it.
    if (game_.EndForExit())
        Log(texts::kGameEndedAtExit);
}

void FrontEnd::RequestClose() {
    HandleEvent({WindowEventType::Close});
}

bool FrontEnd::LoopPass() {
    if (!state_.stamps.loopStarted) {
        state_.stamps.loopStarted = true;
        state_.stamps.loopStart = services_.clock.Ticks();
    }
    if (quit_)
        return false;
    hooks_.launch->ReapChildren();
    if (StopRequested() && !stopSeen_) {
        // A signal to leave is a request to close the window, as a window manager's would be.
        stopSeen_ = true;
        // The exit steps run (lamps off, position saved, plug-ins told) instead of dying mid-way.
        hooks_.idle->LeaveOnStop();
        RequestClose();
        if (quit_)
            return false;
    }
    while (!hooks_.idle->HoldsWindowEvents()) {
        auto event = services_.events.Poll();
        if (!event)
            break;
        HandleEvent(*event);
        if (state_.closeRequested) {
            state_.closeRequested = false;
            RequestClose();
        }
        if (quit_)
            return false;
    }
    // A script error ends the front end once its dialog is closed.
    if (hooks_.scripts->QuitRequested()) {
        PostQuit(0);
        return false;
    }
    if (state_.activationRequest) {
        const std::string path = std::move(*state_.activationRequest);
        state_.activationRequest.reset();
        if (ActivateConfiguration(path))
            LoadConfigurationContent();
    }
    // Timer messages come only when no other message waits, as with window timers.
    if (game_.DemoTimerDue()) {
        OnDemoTimer();
        if (quit_)
            return false;
    }
    if (!state_.flags.active)
        InactivePass();
    else
        ActivePass();
    if (state_.closeRequested) {
        state_.closeRequested = false;
        RequestClose();
    }
    return !quit_;
}

void FrontEnd::InactivePass() {
    FrontEndConfig& config = state_.settings.config;
    if (!inactiveLogged_) {
        Log(game_.Running() ? texts::kGameRunningYes : texts::kGameRunningNo);
        inactiveLogged_ = true;
    }
    hooks_.credits->WatchGameCoins();
    if (services_.hook.GetKey5Count() > 0 || services_.hook.GetKey6Count() > 0)
        game_.KillDemoTimer(); // a paid game is no longer a demo
    if (services_.hook.IsEscapePressed() && config.ESCAPEKILLPROCESS.Yes()) {
        game_.Terminate();
        Log(texts::kProcessTerminated);
        state_.flags.attract = false;
    }
    // The game's end (by itself, Escape or the demo timer) brings the menu back even where the window
    // manager does not return the focus, and only then when the focus came back early.
    if (game_.AwaitingEnd() && game_.ProcessEnded()) {
        OnActivateApplication(true);
        return;
    }
    WaitForNextDue();
}

void FrontEnd::ActivePass() {
    FrontEndConfig& config = state_.settings.config;
    inactiveLogged_ = false;
    // A game that ended before it ever took the screen (no window manager, or an emulator that
    // failed at once) still gives the menu back.
    if (game_.Running() && game_.Process() && game_.ProcessEnded()) {
        OnActivateApplication(true);
        return;
    }
    if (!state_.flags.displayUsable && !game_.InProgress())
        RetryDisplay();
    const uint32_t idle = TicksSince(services_.clock.Ticks(), state_.stamps.lastInput);
    if (!config.SCREENSAVER.Yes() || idle <= static_cast<uint32_t>(std::max(0, config.SCREENSAVERDELAY))) {
        state_.flags.saverInitialised = false;
        RunFrame();
        WaitForNextDue();
        return;
    }
    AttractPass();
}

void FrontEnd::AttractPass() {
    FrontEndConfig& config = state_.settings.config;
    state_.flags.attract = true;
    state_.MarkFrameDirty(); // whatever the saver drew is not the menu
    if (!state_.flags.saverInitialised) {
        hooks_.lighting->EnterScreenSaverMode();
        state_.flags.saverInitialised = true;
    }
    if (!config.AUTORUN.Yes()) {
        hooks_.idle->ScreenSaverStep();
    } else if (config.JUKEBOX.Yes()) {
        if (!hooks_.media->MusicPlaying() && hooks_.lists->GameCount() > 0 && !hooks_.lists->PlaceholdersOnly())
            hooks_.idle->PlayRandomSong();
        if (config.SCREENSAVERMUSIC.No()) {
            const uint32_t now = services_.clock.Ticks();
            if (TicksSince(now, state_.stamps.slideShowChange) >= 5000) {
                state_.stamps.slideShowChange = now;
                hooks_.idle->DrawAttractText();
            }
        } else {
            hooks_.idle->ScreenSaverStep();
        }
    } else if (!game_.InProgress() && !hooks_.lists->PlaceholdersOnly()) {
        // The stand-ins of an empty list ("NO ROMS FOUND!", the extension entries) are never run.
        if (auto chosen = RandomEntry(hooks_.lists->GameCount(), services_.clock.Ticks())) {
            services_.hook.ResetKeyCount();
            const std::string rom = hooks_.lists->RomName(*chosen);
            if (config.LEDWIZENABLED.Yes() && config.LEDWIZMODESCREENSAVER == LightingMode::GameLighting)
                hooks_.lighting->LoadGameLighting(rom);
            hooks_.launch->LaunchGame(rom, true);
        }
    }
    // The saver animates at the display's pace; between its steps nothing else is due.
    uint32_t step = config.SLOWDOWN > 0 ? static_cast<uint32_t>(config.SLOWDOWN) : 16;
    // A still slide show sleeps until its next picture is due (input wakes the wait).
    step = std::max(step, hooks_.idle->MsUntilSaverStep(services_.clock.Ticks()));
    services_.events.Wait(std::min({step, kWaitSliceMs, game_.MsUntilDemoTimer()}));
}

void FrontEnd::RetryDisplay() {
    const uint32_t now = services_.clock.Ticks();
    if (TicksSince(now, lastDisplayRetry_) < kDisplayRetryMs)
        return;
    lastDisplayRetry_ = now;
    OpenDisplay(false, 1);
}

bool FrontEnd::FrameDue(uint32_t now) {
    return state_.frameDirty || services_.screen.Damaged() || layers_.stack.Animated() ||
           state_.settings.config.SHOWFRAME.Yes() || hooks_.frame->MsUntilNextChange(now) == 0;
}

uint32_t FrontEnd::MsUntilNextDue() {
    const FrontEndConfig& config = state_.settings.config;
    const uint32_t now = services_.clock.Ticks();
    uint32_t timeout = kWaitSliceMs;
    if (state_.flags.active) {
        const uint32_t sinceFrame = TicksSince(now, state_.stamps.lastFrame);
        // Frames are paced by SLOWDOWN, or by the display's refresh where SLOWDOWN is 0 (a display
        // that does not wait for its vertical blank would otherwise be driven as fast as the loop goes).
        const int refresh = std::max(1, services_.screen.RefreshRate());
        const uint32_t framePeriod = config.SLOWDOWN > 0 ? static_cast<uint32_t>(config.SLOWDOWN)
                                                         : static_cast<uint32_t>(1000 / refresh);
        const uint32_t untilFrameSlot = Remaining(sinceFrame, framePeriod);
        if (loadSleeping_ && game_.Running()) {
            const auto left = static_cast<int32_t>(loadSleepUntil_ - now);
            timeout = std::min(timeout, left > 0 ? static_cast<uint32_t>(left) : 0u);
        } else if (game_.Running() || FrameDue(now)) {
            timeout = untilFrameSlot;
        } else {
            // A still menu: nothing to draw until it changes by itself, held input is due, or the
            // saver is; input wakes the wait.
            timeout = std::min(timeout, std::max(untilFrameSlot, hooks_.frame->MsUntilNextChange(now)));
            const auto repeat = static_cast<uint32_t>(std::max(0, config.REPEATKEYDELAY));
            timeout = std::min(timeout, std::max(untilFrameSlot,
                                                 Remaining(TicksSince(now, state_.stamps.lastHeldInput), repeat + 1)));
            if (config.SCREENSAVER.Yes()) {
                const auto delay = static_cast<uint32_t>(std::max(0, config.SCREENSAVERDELAY));
                timeout = std::min(timeout, Remaining(TicksSince(now, state_.stamps.lastInput), delay + 1));
            }
        }
    }
    return std::min(timeout, game_.MsUntilDemoTimer());
}

void FrontEnd::WaitForNextDue() {
    const uint32_t timeout = MsUntilNextDue();
    if (timeout > 0 && !StopRequested())
        services_.events.Wait(timeout);
}

void FrontEnd::RunFrame() {
    FrontEndConfig& config = state_.settings.config;
    const uint32_t now = services_.clock.Ticks();
    if (loadSleeping_) {
        // The pause is the starting game's: its end (or Escape) ends the pause too.
        if (game_.Running() && static_cast<int32_t>(loadSleepUntil_ - now) > 0)
            return;
        loadSleeping_ = false;
    }
    if (config.SLOWDOWN > 0 && TicksSince(now, state_.stamps.lastFrame) < static_cast<uint32_t>(config.SLOWDOWN))
        return;
    state_.stamps.lastFrame = now;

    if (state_.flags.displayUsable) {
        if (game_.Running()) {
            // Every frame: the loading screen tells when the game is slow to come, and gives up.
            hooks_.launch->DrawLoadingScreen();
            services_.screen.Present(1);
            game_.SetLoadingDrawn();
            // LOADSLEEP holds frames back, not the window: the loop still hears keys and close.
            if (config.LOADSLEEP > 0) {
                loadSleeping_ = true;
                loadSleepUntil_ = services_.clock.Ticks() + static_cast<uint32_t>(config.LOADSLEEP);
            }
            state_.MarkFrameDirty(); // the menu is drawn afresh after the game
        } else {
            if (hooks_.media->VideoWindowOpen() && hooks_.media->VideoEnded()) {
                hooks_.media->CloseVideoWindow();
                state_.MarkFrameDirty();
            }
            if (TicksSince(services_.clock.Ticks(), state_.stamps.lastHeldInput) >
                static_cast<uint32_t>(std::max(0, config.REPEATKEYDELAY))) {
                layers_.stack.ProcessHeldInput();
                state_.stamps.lastHeldInput = services_.clock.Ticks();
            }
            if (FrameDue(services_.clock.Ticks())) {
                state_.frameDirty = false;
                layers_.stack.Draw();
                services_.screen.Present(config.LAYOUTORIENTATION);
            }
        }
    }

    hooks_.idle->ServicePlayQueue();

    if (config.MUSICENABLED.Yes() && !backgroundMusic_.empty() && !hooks_.media->MusicPlaying())
        hooks_.media->PlayMusic(backgroundMusic_, true);
}

} // namespace quelix
