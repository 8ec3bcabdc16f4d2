// The main window's procedure: keys, mouse, focus, the demo timer, and leaving.
#include "frontend/app/front_end.h"

#include "frontend/app/app_texts.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/settings/input_texts.h"
#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/keyboard_state.h"
#include "platform/log.h"
#include "platform/process.h"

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
    // The codes typed at the exit prompt go to nobody else, scripts included.
    if (!hooks_.idle->PasswordPromptOpen()) {
        for (InputListener* listener : inputListeners_)
            listener->SetLastKey(key);
    }

    // Down the layers, topmost first; the menu's own keys are handled when it gets the key. A layer
    // that owns all input (a starting game, a selector or the overlay in key mode) keeps the key from
    // the other roles too.
    if (layers_.stack.OfferKey(key).held)
        return;
    keys_->OtherRoles(key);
}

bool FrontEnd::KeyHeld(int32_t virtualKey) {
    return services_.keyboard != nullptr && services_.keyboard->IsHeld(virtualKey);
}

void FrontEnd::OnMenuKey(uint32_t key) {
    keys_->MenuKey(key, HeldKey{state_.autoRepeat, state_.flags.singleStep}, services_.clock.Ticks());
}

void FrontEndActions::DoAction(Action action) {
    front_.CarryOut(action);
}

void FrontEnd::CarryOut(Action action) {
    FrontEndConfig& config = state_.settings.config;
    switch (action) {
    case Action::NextEntry:
    case Action::PreviousEntry:
    case Action::NextPage:
    case Action::PreviousPage:
    case Action::Run:
    case Action::GoBack:
    case Action::AddEntry:
    case Action::RemoveEntry:
        hooks_.navigation->DoAction(action);
        break;
    case Action::Maintenance:
        StartMaintenanceProgram();
        break;
    case Action::ConfigurationSelector:
        if (config.SELECTCONFENABLED.Yes() && hooks_.lists->ConfigurationFileCount() > 0)
            hooks_.navigation->OpenConfigurationSelector();
        break;
    case Action::InformationSelector:
        if (hooks_.lists->DatFileCount() > 0)
            hooks_.navigation->OpenDatSelector();
        break;
    case Action::FilterDialog:
        hooks_.navigation->OpenFilterDialog();
        break;
    case Action::CustomCommand1:
        RunCustomCommand(1);
        break;
    case Action::CustomCommand2:
        RunCustomCommand(2);
        break;
    case Action::CustomCommand3:
        RunCustomCommand(3);
        break;
    case Action::UserListToggle:
        hooks_.navigation->UserListKey();
        break;
    case Action::MusicToggle:
        hooks_.idle->MusicKey();
        break;
    case Action::CocktailFlip:
    case Action::Coin1:
    case Action::Coin2:
        // The turned display and the credits are not in place yet: the flip's codes and the coin
        // debounce already follow the keys.
        break;
    case Action::Leave:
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
        break;
    }
    state_.MarkFrameDirty();
}

void FrontEnd::RunCustomCommand(int number) {
    FrontEndConfig& config = state_.settings.config;
    const YesNoFlag& enabled = number == 1   ? config.USECUSTOM1COMMAND
                               : number == 2 ? config.USECUSTOM2COMMAND
                                             : config.USECUSTOM3COMMAND;
    if (!enabled.Yes() || hooks_.lists->GameCount() == 0)
        return;
    const std::string file = hooks_.lists->FileName(hooks_.navigation->SelectedIndex());
    const size_t dot = file.rfind('.');
    const std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    hooks_.launch->RunCustomCommand(number, name, extension);
}

void FrontEnd::StartMaintenanceProgram() {
    const FrontEndConfig& config = state_.settings.config;
    if (config.MAINTENANCEPROGRAM.empty())
        return;
    // Where a password guards leaving, the maintenance program is no way out of the menu for a player.
    if (config.PASSWORDENABLED.Yes() && !hooks_.idle->PasswordAccepted()) {
        Log(texts::kMaintenanceNeedsPassword);
        return;
    }
    // One at a time: a second press while it runs starts no second copy.
    if (maintenanceProcess_) {
        if (!services_.processes.Wait(*maintenanceProcess_, 0).ended)
            return;
        services_.processes.Release(*maintenanceProcess_);
        maintenanceProcess_.reset();
    }
    ProcessOptions options;
    options.arguments = {services_.files.HostPath(config.MAINTENANCEPROGRAM)};
    maintenanceProcess_ = services_.processes.Start(options);
    if (!maintenanceProcess_)
        Log(std::string(texts::kMaintenanceNotStarted) + config.MAINTENANCEPROGRAM + "\r\n");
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
        // The emulator gets the mouse (also when it took the screen before the launcher let go).
        controls_->ReleaseMouse();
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
        hooks_.launch->FinishReturn(wasRunning);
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
