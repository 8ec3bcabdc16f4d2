#pragma once
// The first joystick through SDL: a pad SDL knows a game-controller mapping for (most USB pads) is
// read through that mapping, so it works without configuration; any other joystick is read by its
// first two axes, its first hat and its first four buttons. Axes come in the range 0 to 65535.
#include "platform/joystick.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace quelix {

class SdlJoystick final : public JoystickDevice {
public:
    SdlJoystick();
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool Ready() const { return ready_; }
    std::optional<JoystickRange> Range() override;
    std::optional<JoystickReading> Read() override;
    // Whether the open device is read through a game-controller mapping.
    bool IsGameController() const { return controller_ != nullptr; }

private:
    bool OpenFirst();
    void Close();

    bool ready_ = false;
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

} // namespace quelix
