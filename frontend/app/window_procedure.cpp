// The main window's procedure: keys, mouse, focus, the demo timer, and leaving.
#include "frontend/app/front_end.h"

#include "frontend/app/app_texts.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace quelix {

void FrontEnd::HandleEvent(const WindowEvent& event) {
    const uint32_t now = services_.clock.Ticks();
    // Whatever the window hears may change what the menu shows.
    state_.MarkFrameDirty();
    switch (event.type) {
    case WindowEventType::Close:
        // Closing the window destroys it, and a destroyed main window ends the loop with code 0.
        PostQuit(0);
        break;
    case WindowEventType::KeyDown:
        OnKeyDown(event.virtualKey);
        break;
    case WindowEventType::KeyUp:
        state_.flags.singleStep = true;
        state_.autoRepeat = 0;
        break;
    case WindowEventType::MouseMove:
        state_.stamps.lastInput = now;
        for (InputListener* listener : inputListeners_)
            listener->SetPointer(event.x, event.y);
        break;
    case WindowEventType::LeftButtonDown:
    case WindowEventType::LeftButtonUp: {
        const bool down = event.type == WindowEventType::LeftButtonDown;
        state_.stamps.lastInput = now;
        for (InputListener* listener : inputListeners_)
            listener->SetLeftButton(down);
        if (down)
            layers_.stack.OfferClick(event.x, event.y);
        break;
    }
    case WindowEventType::RightButtonDown:
    case WindowEventType::RightButtonUp: {
        const bool down = event.type == WindowEventType::RightButtonDown;
        state_.stamps.lastInput = now;
        for (InputListener* listener : inputListeners_)
            listener->SetRightButton(down);
        break;
    }
    case WindowEventType::FocusLost:
        if (state_.flags.active)
            OnActivateApplication(false);
        break;
    case WindowEventType::FocusGained:
        // The menu comes back once the game's process has ended, also when the focus comes back
        // first (the loop watches the process; Escape ends it).
        if (!state_.flags.active && game_.ProcessEnded())
            OnActivateApplication(true);
        break;
    }
}

void FrontEnd::OnKeyDown(uint32_t key) {
    ++state_.autoRepeat;
    if (state_.autoRepeat > 5)
        state_.flags.singleStep = !state_.settings.config.TURBOBROWSE.Yes();

    state_.stamps.lastInput = services_.clock.Ticks();
    for (InputListener* listener : inputListeners_)
        listener->SetLastKey(key);

    // Down the layers, topmost first; a layer that owns all input (a starting game) keeps the key
    // from the action keys too.
    if (layers_.stack.OfferKey(key).held)
        return;
    OnActionKey(key);
}

void FrontEnd::OnActionKey(uint32_t key) {
    FrontEndConfig& config = state_.settings.config;
    const ActionKeyTable& keys = state_.settings.actionKeys;
    auto is = [&](ActionKeyIndex index) { return static_cast<int32_t>(key) == keys[index]; };

    if (is(kActionPlayer2Bt1)) {
        if (config.SELECTCONFENABLED.Yes() && hooks_.lists->ConfigurationFileCount() > 0)
            hooks_.navigation->OpenConfigurationSelector();
    } else if (is(kActionPlayer2Bt3)) {
        if (hooks_.lists->DatFileCount() > 0)
            hooks_.navigation->OpenDatSelector();
    } else if (is(kActionFilterKey)) {
        hooks_.navigation->OpenFilterDialog();
    } else if (is(kActionCustomKey1) || is(kActionCustomKey2) || is(kActionCustomKey3)) {
        const int number = is(kActionCustomKey1) ? 1 : is(kActionCustomKey2) ? 2 : 3;
        const YesNoFlag& enabled = number == 1   ? config.USECUSTOM1COMMAND
                                   : number == 2 ? config.USECUSTOM2COMMAND
                                                 : config.USECUSTOM3COMMAND;
        if (enabled.Yes() && hooks_.lists->GameCount() > 0) {
            const std::string file = hooks_.lists->FileName(hooks_.navigation->SelectedIndex());
            const size_t dot = file.rfind('.');
            const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
            const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
            hooks_.launch->RunCustomCommand(number, name, extension);
        }
    } else if (is(kActionPlayer1Bt3)) {
        hooks_.navigation->UserListKey();
    } else if (is(kActionPlayer2Bt2)) {
        hooks_.idle->MusicKey();
    } else if (is(kActionEscape)) {
        if (state_.flags.filterOpen) {
            hooks_.navigation->CloseFilterDialog();
        } else if (config.PASSWORDENABLED.Yes() && !state_.flags.preview) {
            if (!hooks_.idle->PasswordAccepted())
                hooks_.idle->StartPasswordPrompt();
            hooks_.navigation->SavePositionMemory();
            hooks_.media->DeleteTemporaryPictures();
        } else {
            Exit();
        }
    }
}

void FrontEnd::Exit() {
    if (hooks_.idle->Exit())
        return;
    // Nothing else knows how to leave yet: the least that leaves cleanly.
    if (state_.settings.config.LEDWIZEVENT4.Yes())
        hooks_.lighting->RunSequence(state_.settings.config.LEDWIZEVENT4SCRIPT);
    state_.flags.exiting = true;
    hooks_.media->DeleteTemporaryPictures();
    hooks_.media->StopMusic();
    hooks_.navigation->SavePositionMemory();
    RequestClose();
    hooks_.lighting->ShutDown();
    hooks_.plugins->SendEvent(texts::kEventExit);
}

void FrontEnd::OnActivateApplication(bool activeNow) {
    FrontEndConfig& config = state_.settings.config;
    const bool wasRunning = game_.Running();
    if (!activeNow) {
        game_.MarkRunning();
        if (!state_.flags.exiting)
            hooks_.lighting->EnterGameMode();
        hooks_.media->StopMusic();
        // In full screen the display is let go, whoever took the focus (a game, a pop-up); the window
        // stays, so the focus can come back.
        if (!state_.flags.windowed) {
            services_.screen.Stop();
            state_.flags.displayUsable = false;
        }
    } else {
        hooks_.lighting->BackToFrontEnd();
        if (!hooks_.launch->ReturnFromGame())
            ReturnToMenu();
    }
    state_.flags.active = activeNow;
    state_.MarkFrameDirty();
    if (config.LEDWIZEVENT3.Yes() && wasRunning)
        hooks_.lighting->RunSequence(config.LEDWIZEVENT3SCRIPT);
}

void FrontEnd::ReturnToMenu() {
    game_.Finish();
    state_.flags.attract = false;
    if (!state_.flags.displayUsable) {
        OpenDisplay(false, 21);
        LoadConfigurationContent();
        // A display that could not be rebuilt is tried again from the loop, not left black.
        lastDisplayRetry_ = services_.clock.Ticks();
    }
    state_.stamps.lastInput = services_.clock.Ticks();
}

void FrontEnd::OnDemoTimer() {
    FrontEndConfig& config = state_.settings.config;
    Log(texts::kTimerTriggered);
    if (state_.flags.attract) {
        Log(texts::kTimer1);
        if (config.AUTORUN.Yes()) {
            Log(texts::kTimerAutorun);
            if (services_.hook.GetKey5Count() == 0 && services_.hook.GetKey6Count() == 0) {
                Log(texts::kTimerKey5Zero);
                if (game_.Running()) {
                    Log(texts::kTerminateProcess);
                    game_.Terminate();
                }
            }
        }
        state_.flags.attract = false;
    }
    Log(texts::kTimerKill);
    game_.KillDemoTimer();
}

} // namespace quelix
