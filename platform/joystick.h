#pragma once
// The first joystick of the system as the menu reads it: the range of its two axes, then their
// positions and the first four buttons. A pad that is unplugged stops answering; one plugged in (again)
// answers the next time its range is asked for.
#include <cstdint>
#include <optional>

namespace quelix {

struct JoystickRange {
    uint16_t xMin = 0;
    uint16_t xMax = 65535;
    uint16_t yMin = 0;
    uint16_t yMax = 65535;
};

struct JoystickReading {
    uint16_t x = 32767;
    uint16_t y = 32767;
    uint32_t buttons = 0; // bit 0 is button 1
};

class JoystickDevice {
public:
    virtual ~JoystickDevice() = default;
    // The range of the axes of the first joystick, opening it if needed; nothing when there is none.
    virtual std::optional<JoystickRange> Range() = 0;
    // Where it stands now; nothing when it stopped answering (unplugged).
    virtual std::optional<JoystickReading> Read() = 0;
};

// A joystick in memory that tests and the test driver move.
class MemoryJoystick final : public JoystickDevice {
public:
    std::optional<JoystickRange> Range() override {
        ++rangeQueries;
        return plugged ? std::optional<JoystickRange>(range) : std::nullopt;
    }
    std::optional<JoystickReading> Read() override {
        ++reads;
        return plugged ? std::optional<JoystickReading>(reading) : std::nullopt;
    }
    void SetButton(int number, bool down) {
        if (number < 1 || number > 32)
            return;
        const uint32_t bit = 1u << (number - 1);
        reading.buttons = down ? (reading.buttons | bit) : (reading.buttons & ~bit);
    }

    bool plugged = true;
    JoystickRange range;
    JoystickReading reading;
    int rangeQueries = 0;
    int reads = 0;
};

} // namespace quelix
