#pragma once
// Whether a key is held, from SDL's keyboard snapshot (as of the last time the window's events were
// pumped); the events waiting in SDL's queue are left where they are.
#include "platform/keyboard_state.h"

#include <array>
#include <vector>

namespace quelix {

class SdlKeyboardState final : public KeyboardState {
public:
    SdlKeyboardState();
    bool IsHeld(int32_t virtualKey) override;
    void Refresh() override;

private:
    // The scancodes to look at for each code, worked out once.
    std::array<std::vector<int>, 256> scancodes_;
};

} // namespace quelix
