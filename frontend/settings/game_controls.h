#pragma once
// The joystick and the relative mouse (trackball, spinner), polled from the frame loop at most once
// per repeat delay: each poll makes at most one mouse step and one joystick action.
#include "frontend/settings/action.h"
#include "platform/joystick.h"
#include "platform/relative_mouse.h"

#include <cstdint>

namespace quelix {

class DebugOutput;
class KeyDownHandler;
class ControlListeners;
struct Settings;

// The joystick's range as it was taken, with the centre of each axis.
struct JoystickCalibration {
    bool present = false;
    int32_t xMin = 0, xMax = 0, xCentre = 0;
    int32_t yMin = 0, yMax = 0, yCentre = 0;
};

// Nothing present when an axis has no range (minimum at or above maximum).
JoystickCalibration CalibrationOf(const JoystickRange& range);

// How far an axis stands from its centre: 0 to 3, by eighths and thirds of the half range on its side.
int SpeedLevel(int32_t value, int32_t minimum, int32_t centre, int32_t maximum);

// Beyond this many units from the centre a direction counts.
inline constexpr int32_t kJoystickDeadZone = 1500;

struct JoystickPoll {
    bool up = false, down = false, left = false, right = false;
    bool buttons[4] = {};
    int32_t x = 0, y = 0;
    JoystickCalibration calibration;
    int xSpeed = 0, ySpeed = 0;
};

JoystickPoll PollOf(const JoystickReading& reading, const JoystickCalibration& calibration);

class GameControls {
public:
    // Either device may be missing (no joystick service, no relative mouse).
    GameControls(const Settings& settings, JoystickDevice* joystick, RelativeMouse* mouse,
                 KeyDownHandler& keys, ActionSink& actions, ControlListeners& listeners, DebugOutput& log);

    // Takes the joystick's range; false when there is none (a pad plugged in later is taken then).
    bool CalibrateJoystick();
    const JoystickCalibration& Calibration() const { return calibration_; }
    // With MOUSETYPE a spinner or trackball: opens the mouse device.
    void OpenMouseDevice();
    // Before a game: the emulator gets the mouse.
    void ReleaseMouse();

    // One poll: first the mouse, then the joystick. True when either made a step (input to note).
    bool Poll();

private:
    bool PollMouse();
    bool PollJoystick();
    bool Move(std::string_view event, bool toPlugins, Action action, int times);

    const Settings& settings_;
    JoystickDevice* joystick_;
    RelativeMouse* mouse_;
    KeyDownHandler& keys_;
    ActionSink& actions_;
    ControlListeners& listeners_;
    DebugOutput& log_;
    JoystickCalibration calibration_;
    bool mouseOpen_ = false;
    bool noRangeLogged_ = false;
};

} // namespace quelix
