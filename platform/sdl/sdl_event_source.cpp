#include "platform/sdl/sdl_event_source.h"

#include "formats/input/virtual_keys.h"

#include <SDL.h>

#include <climits>

namespace quelix {

uint32_t SdlKeyToVirtualKey(int32_t keycode, int scancode) {
    if (scancode < 0)
        return 0;
    return static_cast<uint32_t>(VirtualKeyFromKeySymbol(keycode, static_cast<uint32_t>(scancode)).value_or(0));
}

std::optional<WindowEvent> TranslateSdlEvent(const SDL_Event& event) {
    WindowEvent out;
    switch (event.type) {
    case SDL_QUIT: // also what closing the last window gives
        out.type = WindowEventType::Close;
        return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
        out.virtualKey = SdlKeyToVirtualKey(event.key.keysym.sym, event.key.keysym.scancode);
        if (out.virtualKey == 0)
            return std::nullopt;
        return out;
    case SDL_MOUSEMOTION:
        out.type = WindowEventType::MouseMove;
        out.x = event.motion.x;
        out.y = event.motion.y;
        return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT)
            out.type = down ? WindowEventType::LeftButtonDown : WindowEventType::LeftButtonUp;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            out.type = down ? WindowEventType::RightButtonDown : WindowEventType::RightButtonUp;
        else
            return std::nullopt;
        out.x = event.button.x;
        out.y = event.button.y;
        return out;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = WindowEventType::FocusGained;
            return out;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = WindowEventType::FocusLost;
            return out;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

SdlEventSource::SdlEventSource() {
    ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (ready_) {
        wakeEvent_ = SDL_RegisterEvents(1);
    }
}

SdlEventSource::~SdlEventSource() {
    if (cross_ != nullptr)
        SDL_FreeCursor(cross_);
    if (ready_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<WindowEvent> SdlEventSource::Poll() {
    if (!pending_.empty()) {
        WindowEvent event = pending_.front();
        pending_.pop_front();
        return event;
    }
    if (!ready_)
        return std::nullopt;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (event.type == wakeEvent_)
            continue;
        if (std::optional<WindowEvent> translated = TranslateSdlEvent(event))
            return translated;
    }
    return std::nullopt;
}

void SdlEventSource::Wait(uint32_t timeoutMs) {
    if (!ready_ || !pending_.empty())
        return;
    SDL_Event event;
    int timeout = timeoutMs >= static_cast<uint32_t>(INT_MAX) ? -1 : static_cast<int>(timeoutMs);
    int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout);
    // The event that ended the wait is kept for the next Poll, not lost.
    if (got == 1 && event.type != wakeEvent_) {
        if (std::optional<WindowEvent> translated = TranslateSdlEvent(event))
            pending_.push_back(*translated);
    }
}

void SdlEventSource::Wake() {
    if (!ready_)
        return;
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

void SdlEventSource::ShowCursor(bool visible) {
    if (!ready_)
        return;
    if (visible) {
        if (cross_ == nullptr) // drivers without cursors (dummy) have none to give: the default stays
            cross_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
        if (cross_ != nullptr)
            SDL_SetCursor(cross_);
    }
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace quelix
