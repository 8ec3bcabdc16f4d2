#include "frontend/app/layers/standard_layers.h"

#include "frontend/app/app_texts.h"
#include "frontend/app/front_end_state.h"
#include "frontend/app/hooks.h"
#include "frontend/app/launch/game_session.h"
#include "frontend/app/screen.h"
#include "platform/clock.h"
#include "platform/log.h"

#include <string>

namespace quelix {

bool PluginLayer::OnKey(uint32_t virtualKey) {
    // The codes typed at the exit prompt are not offered to the plug-ins.
    if (c_.hooks.idle->PasswordPromptOpen())
        return false;
    return c_.hooks.plugins->OfferKey(virtualKey);
}

bool ScriptErrorLayer::Shown() const {
    return c_.hooks.scripts->ErrorDialogOpen();
}

bool ScriptErrorLayer::OnKey(uint32_t virtualKey) {
    c_.hooks.scripts->ErrorDialogKey(virtualKey);
    c_.state.MarkFrameDirty();
    return true;
}

bool ScriptErrorLayer::OnClick(int x, int y) {
    c_.hooks.scripts->ErrorDialogClick(x, y);
    c_.state.MarkFrameDirty();
    return true;
}

void ScriptErrorLayer::Draw(bool) {
    c_.hooks.scripts->DrawErrorDialog();
}

bool GameLayer::Shown() const {
    return c_.game.InProgress();
}

bool GameLayer::OnKey(uint32_t virtualKey) {
    if (static_cast<int32_t>(virtualKey) == c_.state.settings.actionKeys[kActionEscape] && c_.game.Process()) {
        // Leaving is asked while a game starts: that game goes first, then the menu is back.
        c_.game.Terminate();
        c_.log.Write(texts::kProcessTerminated);
        c_.state.flags.attract = false;
        c_.state.MarkFrameDirty();
    }
    return true;
}

bool VideoLayer::Shown() const {
    return c_.hooks.media->VideoPlaying();
}

bool VideoLayer::OnKey(uint32_t virtualKey) {
    c_.hooks.idle->VideoKeyPressed(virtualKey);
    return true;
}

bool VideoLayer::OnHeldInput() {
    c_.hooks.idle->VideoKeys();
    return true;
}

void VideoLayer::Draw(bool) {
    c_.hooks.idle->DrawVideoFrame();
}

bool PasswordLayer::Shown() const {
    return c_.hooks.idle->PasswordPromptOpen();
}

bool PasswordLayer::OnKey(uint32_t virtualKey) {
    c_.hooks.idle->PasswordKey(virtualKey);
    c_.state.MarkFrameDirty();
    return true;
}

bool PasswordLayer::OnHeldInput() {
    c_.hooks.idle->PasswordInput();
    return true;
}

void PasswordLayer::Draw(bool) {
    c_.hooks.idle->DrawPasswordScreen();
}

bool SelectorLayer::Shown() const {
    return c_.state.flags.selectorOpen || c_.state.flags.selectorKeyMode;
}

bool SelectorLayer::OnKey(uint32_t virtualKey) {
    if (c_.state.flags.selectorKeyMode) {
        c_.hooks.navigation->SelectorKey(virtualKey);
        return true;
    }
    return c_.state.flags.selectorOpen;
}

bool SelectorLayer::HoldsAllKeys() const {
    return c_.state.flags.selectorKeyMode;
}

bool SelectorLayer::OnHeldInput() {
    return c_.state.flags.selectorOpen; // no list input while it is open
}

bool SelectorLayer::Draws() const {
    return c_.state.flags.selectorOpen;
}

void SelectorLayer::Draw(bool) {
    c_.hooks.navigation->DrawSelector();
}

bool OverlayLayer::Shown() const {
    return c_.state.flags.overlayOpen || c_.state.flags.overlayKeyMode;
}

bool OverlayLayer::OnKey(uint32_t virtualKey) {
    if (c_.state.flags.overlayKeyMode) {
        c_.hooks.navigation->OverlayKey(virtualKey);
        return true;
    }
    return c_.state.flags.overlayOpen;
}

bool OverlayLayer::HoldsAllKeys() const {
    return c_.state.flags.overlayKeyMode;
}

bool OverlayLayer::OnHeldInput() {
    return c_.state.flags.overlayOpen;
}

bool OverlayLayer::Draws() const {
    return c_.state.flags.overlayOpen;
}

void OverlayLayer::Draw(bool) {
    c_.hooks.navigation->DrawOverlay();
}

bool FilterLayer::Shown() const {
    return c_.state.flags.filterOpen;
}

bool MenuLayer::OnKey(uint32_t virtualKey) {
    if (c_.menuKey)
        c_.menuKey(virtualKey);
    else
        c_.hooks.navigation->KeyToAction(virtualKey);
    c_.state.MarkFrameDirty();
    if (c_.runFrame)
        c_.runFrame();
    return true;
}

bool MenuLayer::OnClick(int x, int y) {
    c_.hooks.navigation->HandleClick(x, y);
    c_.state.MarkFrameDirty();
    return true;
}

bool MenuLayer::OnHeldInput() {
    if (c_.pollControls)
        c_.pollControls();
    else
        c_.hooks.navigation->PollGameControls();
    return true;
}

void MenuLayer::Draw(bool topmost) {
    c_.hooks.frame->ComposeMenuFrame();
    c_.hooks.credits->DrawCreditsLine();
    c_.hooks.plugins->SendEvent(texts::kEventRender);
    if (!topmost)
        return;
    const FrontEndConfig& config = c_.state.Config();
    if (config.DEVICELOG.Yes()) {
        c_.hooks.frame->DrawDeviceLog();
        c_.hooks.lighting->DrawHardwareStatus();
    }
    if (config.SHOWFRAME.Yes())
        DrawFrameCounter();
}

void MenuLayer::DrawFrameCounter() {
    ++frameCount_;
    const uint32_t now = c_.clock.Ticks();
    if (TicksSince(now, lastFrameCountShown_) > 1000) {
        shownFrameCount_ = frameCount_;
        frameCount_ = 0;
        lastFrameCountShown_ = now;
    }
    c_.screen.DrawText(0, 0, std::to_string(shownFrameCount_), 16, 0x00FFFFFF);
}

StandardLayers::StandardLayers(LayerContext given) : context(std::move(given)) {
    // Bottom first: each push goes on top.
    for (Layer* layer : std::initializer_list<Layer*>{&menu, &filter, &overlay, &selector, &password, &video,
                                                       &game, &plugins, &scriptError})
        stack.Push(*layer);
}

} // namespace quelix
