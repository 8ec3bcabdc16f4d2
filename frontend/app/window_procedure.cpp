// The main window's procedure: keys, mouse, focus, the demo timer, and leaving.
#include "frontend/app/front_end.h"

#include "frontend/settings/keyboard_hook.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/process.h"

namespace quelix {

void FrontEnd::HandleEvent(const WindowEvent& event) {
    const uint32_t now = services_.clock.Ticks();
    switch (event.type) {
    case WindowEventType::Close:
        // Closing the window destroys it, and a destroyed main window ends the loop with code 0.
        PostQuit(0);
        break;
    case WindowEventType::KeyDown:
        OnKeyDown(event.virtualKey);
        break;
    case WindowEventType::KeyUp:
        flags_.singleStep = true;
        autoRepeat_ = 0;
        break;
    case WindowEventType::MouseMove:
        stamps_.lastInput = now;
        hooks_.scripts->SetPointer(event.x, event.y);
        hooks_.plugins->SetPointer(event.x, event.y);
        break;
    case WindowEventType::LeftButtonDown:
    case WindowEventType::LeftButtonUp: {
        const bool down = event.type == WindowEventType::LeftButtonDown;
        stamps_.lastInput = now;
        hooks_.scripts->SetLeftButton(down);
        hooks_.plugins->SetLeftButton(down);
        if (down)
            hooks_.navigation->HandleClick(event.x, event.y);
        break;
    }
    case WindowEventType::RightButtonDown:
    case WindowEventType::RightButtonUp: {
        const bool down = event.type == WindowEventType::RightButtonDown;
        stamps_.lastInput = now;
        hooks_.scripts->SetRightButton(down);
        hooks_.plugins->SetRightButton(down);
        break;
    }
    case WindowEventType::FocusLost:
        if (flags_.active)
            OnActivateApplication(false);
        break;
    case WindowEventType::FocusGained:
        if (!flags_.active)
            OnActivateApplication(true);
        break;
    }
}

void FrontEnd::OnKeyDown(uint32_t key) {
    FrontEndConfig& config = settings_.config;
    const ActionKeyTable& keys = settings_.actionKeys;
    auto is = [&](ActionKeyIndex index) { return static_cast<int32_t>(key) == keys[index]; };

    ++autoRepeat_;
    if (autoRepeat_ > 5)
        flags_.singleStep = !config.TURBOBROWSE.Yes();

    stamps_.lastInput = services_.clock.Ticks();
    hooks_.scripts->SetLastKey(key);
    hooks_.plugins->SetLastKey(key);

    if (!hooks_.plugins->OfferKey(key)) {
        if (flags_.selectorKeyMode) {
            hooks_.navigation->SelectorKey(key);
        } else if (flags_.overlayKeyMode) {
            hooks_.navigation->OverlayKey(key);
        } else if (!hooks_.media->VideoPlaying() && !hooks_.idle->PasswordPromptOpen() &&
                   !flags_.selectorOpen && !flags_.overlayOpen) {
            hooks_.navigation->KeyToAction(key);
            RunFrame();
        }
    }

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
        if (flags_.filterOpen) {
            hooks_.navigation->CloseFilterDialog();
        } else if (config.PASSWORDENABLED.Yes() && !flags_.preview) {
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
    flags_.exiting = true;
    hooks_.media->DeleteTemporaryPictures();
    hooks_.media->StopMusic();
    hooks_.navigation->SavePositionMemory();
    RequestClose();
    hooks_.plugins->SendEvent("Exit");
}

void FrontEnd::OnActivateApplication(bool activeNow) {
    FrontEndConfig& config = settings_.config;
    const bool wasRunning = flags_.gameRunning;
    if (!activeNow) {
        awaitingGameEnd_ = gameProcess_.has_value();
        flags_.gameRunning = true;
        if (!flags_.exiting)
            hooks_.lighting->EnterGameMode();
        hooks_.media->StopMusic();
        if (!flags_.windowed) {
            services_.screen.Stop();
            flags_.displayUsable = false;
        }
    } else {
        awaitingGameEnd_ = false;
        if (!hooks_.launch->ReturnFromGame())
            ReturnToMenu();
    }
    flags_.active = activeNow;
    if (config.LEDWIZEVENT3.Yes() && wasRunning)
        hooks_.lighting->RunSequence(config.LEDWIZEVENT3SCRIPT);
}

void FrontEnd::ReturnToMenu() {
    if (gameProcess_) {
        services_.processes.Wait(*gameProcess_, 0);
        services_.processes.Release(*gameProcess_);
        gameProcess_.reset();
    }
    KillDemoTimer();
    flags_.gameRunning = false;
    flags_.loadingDrawn = false;
    flags_.attract = false;
    if (!flags_.displayUsable) {
        OpenDisplay(false, 21);
        LoadConfigurationContent();
    }
    stamps_.lastInput = services_.clock.Ticks();
}

void FrontEnd::SetDemoTimer(uint32_t periodMs) {
    demoTimer_ = DemoTimer{periodMs, services_.clock.Ticks()};
}

void FrontEnd::KillDemoTimer() {
    demoTimer_.reset();
}

void FrontEnd::OnDemoTimer() {
    FrontEndConfig& config = settings_.config;
    Log("TIMER TRIGGERED\r\n");
    if (flags_.attract) {
        Log("TIMER 1\r\n");
        if (config.AUTORUN.Yes()) {
            Log("TIMER AUTORUN\r\n");
            if (services_.hook.GetKey5Count() == 0 && services_.hook.GetKey6Count() == 0) {
                Log("TIMER KEY5 ZERO\r\n");
                if (flags_.gameRunning) {
                    Log("TERMINATE PROCESS\r\n");
                    if (gameProcess_) {
                        services_.processes.Terminate(*gameProcess_, 500);
                        services_.processes.Release(*gameProcess_);
                    }
                    gameProcess_.reset();
                    flags_.gameRunning = false;
                    flags_.loadingDrawn = false;
                }
            }
        }
        flags_.attract = false;
    }
    Log("TIMER KILL\r\n");
    KillDemoTimer();
}

} // namespace quelix
