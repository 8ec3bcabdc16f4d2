// The main loop and the per-frame pass.
#include "frontend/app/front_end.h"

#include "frontend/app/random_entry.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/process.h"

#include <algorithm>
#include <climits>

namespace quelix {

int FrontEnd::RunMainLoop() {
    while (LoopPass()) {
    }
    return exitCode_;
}

void FrontEnd::PostQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void FrontEnd::RequestClose() {
    HandleEvent({WindowEventType::Close});
}

bool FrontEnd::LoopPass() {
    if (!stamps_.loopStarted) {
        stamps_.loopStarted = true;
        stamps_.loopStart = services_.clock.Ticks();
    }
    if (quit_)
        return false;
    while (auto event = services_.events.Poll()) {
        HandleEvent(*event);
        if (quit_)
            return false;
    }
    // Timer messages come only when no other message waits, as with window timers.
    if (demoTimer_ && TicksSince(services_.clock.Ticks(), demoTimer_->start) >= demoTimer_->period) {
        OnDemoTimer();
        if (quit_)
            return false;
    }
    if (!flags_.active)
        InactivePass();
    else
        ActivePass();
    return !quit_;
}

void FrontEnd::InactivePass() {
    FrontEndConfig& config = settings_.config;
    if (!inactiveLogged_) {
        Log(flags_.gameRunning ? "1.000000\r\n" : "0.000000\r\n");
        inactiveLogged_ = true;
    }
    if (services_.hook.GetKey5Count() > 0 || services_.hook.GetKey6Count() > 0)
        KillDemoTimer(); // a paid game is no longer a demo
    if (services_.hook.IsEscapePressed() && config.ESCAPEKILLPROCESS.Yes()) {
        if (gameProcess_) {
            services_.processes.Terminate(*gameProcess_, 500);
            services_.processes.Release(*gameProcess_);
        }
        Log("Process Terminated!!!!---------------------------\r\n");
        gameProcess_.reset();
        flags_.gameRunning = false;
        flags_.loadingDrawn = false;
        flags_.attract = false;
    }
    // The game's end (by itself, Escape or the demo timer) brings the menu back even where the window
    // manager does not return the focus.
    if (awaitingGameEnd_ && (!gameProcess_ || services_.processes.Wait(*gameProcess_, 0).ended)) {
        OnActivateApplication(true);
        return;
    }
    WaitForNextDue();
}

void FrontEnd::ActivePass() {
    FrontEndConfig& config = settings_.config;
    inactiveLogged_ = false;
    // A game that ended before it ever took the screen (no window manager, or an emulator that
    // failed at once) still gives the menu back.
    if (flags_.gameRunning && gameProcess_ && services_.processes.Wait(*gameProcess_, 0).ended) {
        OnActivateApplication(true);
        return;
    }
    const uint32_t idle = TicksSince(services_.clock.Ticks(), stamps_.lastInput);
    if (!config.SCREENSAVER.Yes() || idle <= static_cast<uint32_t>(std::max(0, config.SCREENSAVERDELAY))) {
        flags_.saverInitialised = false;
        RunFrame();
        WaitForNextDue();
        return;
    }

    flags_.attract = true;
    if (!flags_.saverInitialised) {
        hooks_.lighting->EnterScreenSaverMode();
        flags_.saverInitialised = true;
    }
    if (!config.AUTORUN.Yes()) {
        hooks_.idle->ScreenSaverStep();
    } else if (config.JUKEBOX.Yes()) {
        if (!hooks_.media->MusicPlaying() && hooks_.lists->GameCount() > 0)
            hooks_.idle->PlayRandomSong();
        if (config.SCREENSAVERMUSIC.No()) {
            const uint32_t now = services_.clock.Ticks();
            if (TicksSince(now, stamps_.slideShowChange) >= 5000) {
                stamps_.slideShowChange = now;
                hooks_.idle->DrawAttractText();
            }
        } else {
            hooks_.idle->ScreenSaverStep();
        }
    } else if (!flags_.gameRunning) {
        if (auto chosen = RandomEntry(hooks_.lists->GameCount(), services_.clock.Ticks())) {
            services_.hook.ResetKeyCount();
            const std::string rom = hooks_.lists->RomName(*chosen);
            if (config.LEDWIZENABLED.Yes() && config.LEDWIZMODESCREENSAVER == LightingMode::GameLighting)
                hooks_.lighting->LoadGameLighting(rom);
            hooks_.launch->LaunchGame(rom, true);
        }
    }
    // The saver animates at the display's pace; between its steps nothing else is due.
    services_.events.Wait(config.SLOWDOWN > 0 ? static_cast<uint32_t>(config.SLOWDOWN) : 16);
}

void FrontEnd::WaitForNextDue() {
    const FrontEndConfig& config = settings_.config;
    const uint32_t now = services_.clock.Ticks();
    uint32_t timeout = 0;
    if (!flags_.active) {
        // Watch the game process and the hook's Escape ten times a second, as the watcher thread does.
        timeout = 100;
    } else if (config.SLOWDOWN > 0) {
        const uint32_t elapsed = TicksSince(now, stamps_.lastFrame);
        const auto slowdown = static_cast<uint32_t>(config.SLOWDOWN);
        timeout = elapsed >= slowdown ? 0 : slowdown - elapsed;
    }
    if (demoTimer_) {
        const uint32_t elapsed = TicksSince(now, demoTimer_->start);
        timeout = std::min(timeout, elapsed >= demoTimer_->period ? 0u : demoTimer_->period - elapsed);
    }
    if (timeout > 0)
        services_.events.Wait(timeout);
}

void FrontEnd::RunFrame() {
    FrontEndConfig& config = settings_.config;
    const uint32_t now = services_.clock.Ticks();
    if (config.SLOWDOWN > 0 && TicksSince(now, stamps_.lastFrame) < static_cast<uint32_t>(config.SLOWDOWN))
        return;
    stamps_.lastFrame = now;

    if (flags_.displayUsable) {
        if (flags_.gameRunning) {
            if (!flags_.loadingDrawn) {
                hooks_.launch->DrawLoadingScreen();
                services_.screen.Present(1);
                flags_.loadingDrawn = true;
            }
            if (config.LOADSLEEP > 0)
                services_.clock.Sleep(static_cast<uint32_t>(config.LOADSLEEP));
        } else {
            if (hooks_.media->VideoWindowOpen() && hooks_.media->VideoEnded())
                hooks_.media->CloseVideoWindow();
            if (TicksSince(services_.clock.Ticks(), stamps_.lastHeldInput) >
                static_cast<uint32_t>(std::max(0, config.REPEATKEYDELAY))) {
                ProcessHeldInput();
                stamps_.lastHeldInput = services_.clock.Ticks();
            }
            if (hooks_.media->VideoPlaying()) {
                hooks_.idle->DrawVideoFrame();
            } else if (hooks_.idle->PasswordPromptOpen()) {
                hooks_.idle->DrawPasswordScreen();
            } else if (flags_.selectorOpen) {
                hooks_.navigation->DrawSelector();
            } else if (flags_.overlayOpen) {
                hooks_.frame->ComposeMenuFrame();
                hooks_.navigation->DrawOverlay();
            } else {
                hooks_.frame->ComposeMenuFrame();
                if (config.DEVICELOG.Yes())
                    hooks_.frame->DrawDeviceLog();
                if (config.SHOWFRAME.Yes())
                    DrawFrameCounter();
            }
            services_.screen.Present(config.LAYOUTORIENTATION);
        }
    }

    hooks_.idle->ServicePlayQueue();

    if (config.MUSICENABLED.Yes() && !backgroundMusic_.empty() && !hooks_.media->MusicPlaying())
        hooks_.media->PlayMusic(backgroundMusic_, true);
}

void FrontEnd::ProcessHeldInput() {
    if (hooks_.media->VideoPlaying())
        hooks_.idle->VideoKeys();
    else if (hooks_.idle->PasswordPromptOpen())
        hooks_.idle->PasswordInput();
    else if (flags_.selectorOpen || flags_.overlayOpen)
        return; // the selector and the overlay take keys only
    else
        hooks_.navigation->PollGameControls();
}

void FrontEnd::DrawFrameCounter() {
    ++frameCount_;
    const uint32_t now = services_.clock.Ticks();
    if (TicksSince(now, lastFrameCountShown_) > 1000) {
        shownFrameCount_ = frameCount_;
        frameCount_ = 0;
        lastFrameCountShown_ = now;
    }
    services_.screen.DrawText(0, 0, std::to_string(shownFrameCount_), 16, 0x00FFFFFF);
}

} // namespace quelix
