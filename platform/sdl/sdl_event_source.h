#pragma once
// Window events from SDL in the terms of the main window: keys as Windows virtual-key codes, mouse
// positions in display pixels, focus changes and the close request.
#include "platform/window_events.h"

#include <cstdint>
#include <deque>
#include <optional>

union SDL_Event;
struct SDL_Cursor;

namespace quelix {

// The Windows virtual-key code for an SDL key (keycode and scancode), 0 when it has none. Letters
// and the digit row are taken by position when the layout gives no letter or digit, as keyboard
// encoders expect a US keyboard.
uint32_t SdlKeyToVirtualKey(int32_t keycode, int scancode);

// The window event for an SDL event, if it is one the main window handles.
std::optional<WindowEvent> TranslateSdlEvent(const SDL_Event& event);

class SdlEventSource final : public EventSource {
public:
    SdlEventSource();
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    bool Ready() const { return ready_; }
    std::optional<WindowEvent> Poll() override;
    void Wait(uint32_t timeoutMs) override;
    void Wake() override; // safe from any thread
    // A shown cursor is the standard cross.
    void ShowCursor(bool visible) override;

private:
    bool ready_ = false;
    SDL_Cursor* cross_ = nullptr;
    uint32_t wakeEvent_ = 0;
    std::deque<WindowEvent> pending_; // taken from SDL while waiting, handed out by Poll
};

} // namespace quelix
