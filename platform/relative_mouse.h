#pragma once
// The system mouse as a relative device (a trackball or a spinner on a cabinet): the movement since
// the last read. While open it is the front end's alone; it is let go before a game starts, so that
// the emulator gets the mouse, and taken again by the next read.
#include <cstdint>
#include <optional>

namespace quelix {

struct MouseMotion {
    int32_t dx = 0;
    int32_t dy = 0;
};

class RelativeMouse {
public:
    virtual ~RelativeMouse() = default;
    // False when there is no such device.
    virtual bool Open() = 0;
    // The movement since the last read, taking the mouse again when it was let go; nothing when the
    // device cannot be read.
    virtual std::optional<MouseMotion> Read() = 0;
    virtual void Release() = 0;
};

// A mouse in memory that tests and the test driver move.
class MemoryRelativeMouse final : public RelativeMouse {
public:
    bool Open() override {
        opened = available;
        return opened;
    }
    std::optional<MouseMotion> Read() override {
        ++reads;
        if (!opened)
            return std::nullopt;
        held = true;
        const MouseMotion motion = pending;
        pending = {};
        return motion;
    }
    void Release() override {
        held = false;
        ++releases;
    }
    void Move(int32_t dx, int32_t dy) {
        pending.dx += dx;
        pending.dy += dy;
    }

    bool available = true;
    bool opened = false;
    bool held = false; // taken by the front end
    MouseMotion pending;
    int reads = 0;
    int releases = 0;
};

} // namespace quelix
