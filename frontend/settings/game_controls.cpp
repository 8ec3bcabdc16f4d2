#include "frontend/settings/game_controls.h"

#include "frontend/settings/input_texts.h"
#include "frontend/settings/key_down.h"
#include "frontend/settings/settings.h"
#include "platform/log.h"

namespace quelix {

JoystickCalibration CalibrationOf(const JoystickRange& range) {
    JoystickCalibration calibration;
    if (range.xMin >= range.xMax || range.yMin >= range.yMax)
        return calibration;
    calibration.present = true;
    calibration.xMin = range.xMin;
    calibration.xMax = range.xMax;
    calibration.yMin = range.yMin;
    calibration.yMax = range.yMax;
    // The middle of the range, wherever it starts (half the range alone is the middle only from 0).
    calibration.xCentre = calibration.xMin + (calibration.xMax - calibration.xMin) / 2;
    calibration.yCentre = calibration.yMin + (calibration.yMax - calibration.yMin) / 2;
    return calibration;
}

int SpeedLevel(int32_t value, int32_t minimum, int32_t centre, int32_t maximum) {
    const int64_t half = value < centre ? int64_t{centre} - minimum : int64_t{maximum} - centre;
    const int64_t deflection = value < centre ? int64_t{centre} - value : int64_t{value} - centre;
    if (deflection > half * 2 / 3)
        return 3;
    if (deflection > half / 3)
        return 2;
    if (deflection > half / 8)
        return 1;
    return 0;
}

JoystickPoll PollOf(const JoystickReading& reading, const JoystickCalibration& calibration) {
    JoystickPoll poll;
    poll.calibration = calibration;
    poll.x = reading.x;
    poll.y = reading.y;
    for (int i = 0; i < 4; ++i)
        poll.buttons[i] = (reading.buttons & (1u << i)) != 0;
    const JoystickCalibration& c = calibration;
    poll.left = poll.x < c.xCentre - kJoystickDeadZone;
    poll.right = poll.x > c.xCentre + kJoystickDeadZone;
    poll.up = poll.y < c.yCentre - kJoystickDeadZone;
    poll.down = poll.y > c.yCentre + kJoystickDeadZone;
    poll.xSpeed = SpeedLevel(poll.x, c.xMin, c.xCentre, c.xMax);
    poll.ySpeed = SpeedLevel(poll.y, c.yMin, c.yCentre, c.yMax);
    return poll;
}

GameControls::GameControls(const Settings& settings, JoystickDevice* joystick, RelativeMouse* mouse,
                           KeyDownHandler& keys, ActionSink& actions, ControlListeners& listeners,
                           DebugOutput& log)
    : settings_(settings), joystick_(joystick), mouse_(mouse), keys_(keys), actions_(actions),
      listeners_(listeners), log_(log) {}

bool GameControls::CalibrateJoystick() {
    calibration_ = {};
    if (!joystick_)
        return false;
    const std::optional<JoystickRange> range = joystick_->Range();
    if (!range)
        return false;
    calibration_ = CalibrationOf(*range);
    if (!calibration_.present && !noRangeLogged_) {
        noRangeLogged_ = true;
        log_.Write(texts::kJoystickNoRange);
    }
    return calibration_.present;
}

void GameControls::OpenMouseDevice() {
    const int32_t type = settings_.config.MOUSETYPE;
    if (!mouse_ || type <= MouseType::KeyboardJoystickOrWheel || type == MouseType::LightGun)
        return;
    mouseOpen_ = mouse_->Open();
}

void GameControls::ReleaseMouse() {
    // A light gun never had the device: it is not touched.
    if (mouseOpen_)
        mouse_->Release();
}

bool GameControls::Move(std::string_view event, bool toPlugins, Action action, int times) {
    if (toPlugins) {
        if (!keys_.Announce(event))
            return true;
    } else if (listeners_.ScriptHasControls()) {
        listeners_.SendToScript(event);
        return true;
    }
    for (int i = 0; i < times; ++i)
        actions_.DoAction(action);
    return true;
}

bool GameControls::Poll() {
    const bool mouse = PollMouse();
    const bool joystick = PollJoystick();
    return mouse || joystick;
}

bool GameControls::PollMouse() {
    const int32_t type = settings_.config.MOUSETYPE;
    if (!mouseOpen_ || type <= MouseType::KeyboardJoystickOrWheel)
        return false;
    const std::optional<MouseMotion> motion = mouse_->Read();
    if (!motion)
        return false;
    // A spinner turns along X; a trackball browses with its Y. Movement within the sensitivity is
    // dropped, not saved up.
    const int64_t movement = type == MouseType::Spinner ? motion->dx : motion->dy;
    const int64_t sensitivity = settings_.config.MOUSESENSITIVITY;
    if (movement > sensitivity)
        return Move(texts::kEventPlayer1Down, true, Action::NextEntry, 1);
    if (movement < -sensitivity)
        return Move(texts::kEventPlayer1Up, true, Action::PreviousEntry, 1);
    return false;
}

bool GameControls::PollJoystick() {
    if (!joystick_)
        return false;
    // A pad plugged in after start-up, or again after it was pulled, is taken at the next poll.
    if (!calibration_.present && !CalibrateJoystick())
        return false;
    const std::optional<JoystickReading> reading = joystick_->Read();
    if (!reading) {
        calibration_ = {};
        return false;
    }
    if (listeners_.ScriptWantsInput())
        listeners_.RunScriptInput();
    const JoystickPoll poll = PollOf(*reading, calibration_);
    const int moves = settings_.config.JOYANALOGMODE.Yes() ? poll.ySpeed : 1;
    // The joystick's directions do not follow the layout's list: down and up always move by entry.
    if (poll.buttons[2])
        return Move(texts::kEventPlayer1Button2, false, Action::RemoveEntry, 1);
    if (poll.buttons[3])
        return Move(texts::kEventPlayer1Button1, false, Action::AddEntry, 1);
    if (poll.down)
        return Move(texts::kEventPlayer1Down, false, Action::NextEntry, moves);
    if (poll.up)
        return Move(texts::kEventPlayer1Up, false, Action::PreviousEntry, moves);
    if (poll.right)
        return Move(texts::kEventPlayer1Right, false, Action::NextPage, 1);
    if (poll.left)
        return Move(texts::kEventPlayer1Left, false, Action::PreviousPage, 1);
    if (poll.buttons[1])
        return Move(texts::kEventPlayer2Start, false, Action::GoBack, 1);
    if (poll.buttons[0])
        return Move(texts::kEventPlayer1Start, false, Action::Run, 1);
    return false;
}

} // namespace quelix
