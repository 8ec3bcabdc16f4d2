#include "platform/sdl/sdl_keyboard_state.h"

#include "formats/input/virtual_keys.h"

#include <SDL.h>

namespace quelix {

SdlKeyboardState::SdlKeyboardState() {
    for (int32_t code = 1; code < 256; ++code) {
        for (uint32_t scancode : ScancodesOfVirtualKey(code))
            scancodes_[static_cast<size_t>(code)].push_back(static_cast<int>(scancode));
    }
}

void SdlKeyboardState::Refresh() {
    // Moves what the system delivered into SDL's queue (and its key state) without taking anything out.
    SDL_PumpEvents();
}

bool SdlKeyboardState::IsHeld(int32_t virtualKey) {
    if (virtualKey < 1 || virtualKey > 255)
        return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr)
        return false;
    auto held = [&](int scancode) { return scancode > 0 && scancode < count && state[scancode] != 0; };
    // Letters follow the layout, as the key presses do: the key that types "a" is "A". Only a layout
    // without that letter falls back on the key's place.
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(virtualKey - 'A' + 'a');
        if (scancode != SDL_SCANCODE_UNKNOWN)
            return held(scancode);
    }
    for (int scancode : scancodes_[static_cast<size_t>(virtualKey)]) {
        if (held(scancode))
            return true;
    }
    return false;
}

} // namespace quelix
