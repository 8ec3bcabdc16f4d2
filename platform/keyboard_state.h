#pragma once
// Whether a key is held now, by its Windows virtual-key code, read from a snapshot of the keyboard:
// asking takes no event from the window's queue, so the key presses waiting there keep their order.
#include <array>
#include <cstddef>
#include <cstdint>

namespace quelix {

class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    // False for a code no key gives (0, above 255, negative).
    virtual bool IsHeld(int32_t virtualKey) = 0;
    // Brings the snapshot up to date while nothing takes the window's events (a loop of its own that
    // leaves them queued); the events stay queued, in order.
    virtual void Refresh() {}
};

// A keyboard in memory that tests and the test driver press.
class MemoryKeyboardState final : public KeyboardState {
public:
    bool IsHeld(int32_t virtualKey) override { return InRange(virtualKey) && held_[static_cast<size_t>(virtualKey)]; }
    void Set(int64_t virtualKey, bool down) {
        if (InRange(virtualKey))
            held_[static_cast<size_t>(virtualKey)] = down;
    }

private:
    static bool InRange(int64_t code) { return code >= 1 && code <= 255; }
    std::array<bool, 256> held_{};
};

} // namespace quelix
