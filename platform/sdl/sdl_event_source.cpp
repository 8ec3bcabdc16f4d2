#include "platform/sdl/sdl_event_source.h"

#include <SDL.h>

#include <climits>

namespace quelix {

uint32_t SdlKeyToVirtualKey(int32_t keycode, int scancode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<uint32_t>('A' + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<uint32_t>(keycode);
    // Positional fallbacks: a French layout gives "&" on the 1 key, where Windows still says VK "1".
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<uint32_t>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<uint32_t>(112 + (keycode - SDLK_F1));
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24)
        return static_cast<uint32_t>(124 + (keycode - SDLK_F13));
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return static_cast<uint32_t>(97 + (keycode - SDLK_KP_1));
    switch (keycode) {
    case SDLK_ESCAPE:
        return 27;
    case SDLK_RETURN:
        return 13;
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_SPACE:
        return 32;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_PAUSE:
        return 19;
    case SDLK_CAPSLOCK:
        return 20;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_PRINTSCREEN:
        return 44;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    case SDLK_LGUI:
        return 91;
    case SDLK_RGUI:
        return 92;
    case SDLK_APPLICATION:
        return 93;
    case SDLK_KP_0:
        return 96;
    case SDLK_KP_MULTIPLY:
        return 106;
    case SDLK_KP_PLUS:
        return 107;
    case SDLK_KP_MINUS:
        return 109;
    case SDLK_KP_PERIOD:
        return 110;
    case SDLK_KP_DIVIDE:
        return 111;
    case SDLK_NUMLOCKCLEAR:
        return 144;
    case SDLK_SCROLLLOCK:
        return 145;
    case SDLK_SEMICOLON:
        return 186;
    case SDLK_EQUALS:
        return 187;
    case SDLK_COMMA:
        return 188;
    case SDLK_MINUS:
        return 189;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
        return 191;
    case SDLK_BACKQUOTE:
        return 192;
    case SDLK_LEFTBRACKET:
        return 219;
    case SDLK_BACKSLASH:
        return 220;
    case SDLK_RIGHTBRACKET:
        return 221;
    case SDLK_QUOTE:
        return 222;
    default:
        break;
    }
    // Layouts whose letters are not Latin still have the letter keys where a US keyboard has them.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<uint32_t>('A' + (scancode - SDL_SCANCODE_A));
    return 0;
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
