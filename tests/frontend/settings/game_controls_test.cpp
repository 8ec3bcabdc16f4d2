// The joystick and the relative mouse: calibration, the dead zone and speed levels, the order of the
// joystick's actions, hot-plugging, and the mouse steps of spinners and trackballs.
#include "frontend/settings/game_controls.h"
#include "frontend/settings/input_texts.h"
#include "frontend/settings/key_down.h"
#include "frontend/settings/settings.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelix {
namespace {

struct Recorder : ActionSink, ControlListeners {
    std::vector<std::string> heard;
    bool scriptControls = false;
    void DoAction(Action action) override { heard.emplace_back(ActionName(action)); }
    void SendToPlugins(std::string_view event) override { heard.push_back("plug-ins " + std::string(event)); }
    bool ScriptHasControls() const override { return scriptControls; }
    void SendToScript(std::string_view event) override { heard.push_back("script " + std::string(event)); }
};

class GameControlsTest : public ::testing::Test {
protected:
    std::vector<std::string> PollOnce() {
        recorder.heard.clear();
        controls.Poll();
        return recorder.heard;
    }

    Settings settings;
    MemoryJoystick joystick;
    MemoryRelativeMouse mouse;
    Recorder recorder;
    RecordingDebugOutput log;
    KeyDownHandler keys{settings, recorder, recorder};
    GameControls controls{settings, &joystick, &mouse, keys, recorder, recorder, log};
};

using Heard = std::vector<std::string>;

TEST(JoystickCalibrationTest, TheCentreIsTheMiddleOfTheRangeWhereverItStarts) {
    struct Case {
        JoystickRange range;
        bool present;
        int32_t xCentre, yCentre;
    } cases[] = {
        {{0, 65535, 0, 65535}, true, 32767, 32767},
        {{1000, 3000, 200, 400}, true, 2000, 300},  // half the range alone would say 1000 and 100
        {{0, 1, 0, 1}, true, 0, 0},
        {{500, 500, 0, 65535}, false, 0, 0},         // no range: ignored
        {{0, 65535, 9000, 100}, false, 0, 0},        // upside down
    };
    for (const Case& c : cases) {
        const JoystickCalibration calibration = CalibrationOf(c.range);
        EXPECT_EQ(calibration.present, c.present) << c.range.xMin << ".." << c.range.xMax;
        EXPECT_EQ(calibration.xCentre, c.xCentre);
        EXPECT_EQ(calibration.yCentre, c.yCentre);
    }
}

TEST(JoystickCalibrationTest, DeadZoneAndSpeedLevels) {
    const JoystickCalibration calibration = CalibrationOf({0, 65535, 0, 65535});
    struct Case {
        uint16_t x, y;
        bool left, right, up, down;
        int ySpeed;
    } cases[] = {
        {31300, 32767, false, false, false, false, 0}, // inside the dead zone
        {31200, 32767, true, false, false, false, 0},
        {34300, 32767, false, true, false, false, 0},
        {32767, 35000, false, false, false, true, 0}, // down, but under an eighth of the half range
        {32767, 40000, false, false, false, true, 1},
        {32767, 50000, false, false, false, true, 2},
        {32767, 60000, false, false, false, true, 3},
        {32767, 0, false, false, true, false, 3},
        {0, 65535, true, false, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const JoystickPoll poll = PollOf({c.x, c.y, 0}, calibration);
        EXPECT_EQ(poll.left, c.left);
        EXPECT_EQ(poll.right, c.right);
        EXPECT_EQ(poll.up, c.up);
        EXPECT_EQ(poll.down, c.down);
        EXPECT_EQ(poll.ySpeed, c.ySpeed);
    }
    // Near a minimum that is not 0 nothing underflows: centre - 1500 is below the minimum.
    const JoystickCalibration narrow = CalibrationOf({1000, 3000, 1000, 3000});
    const JoystickPoll poll = PollOf({1000, 2000, 0}, narrow);
    EXPECT_FALSE(poll.left);
    EXPECT_EQ(poll.xSpeed, 3);
}

TEST_F(GameControlsTest, AnalogModeMovesBySpeedLevelAndDigitalModeByOne) {
    ASSERT_TRUE(controls.CalibrateJoystick());
    settings.config.JOYANALOGMODE = YesNoFlag("YES");
    struct Case {
        uint16_t y;
        Heard heard;
    } cases[] = {
        {35000, {}},
        {40000, {"NextEntry"}},
        {50000, {"NextEntry", "NextEntry"}},
        {60000, {"NextEntry", "NextEntry", "NextEntry"}},
        {5000, {"PreviousEntry", "PreviousEntry", "PreviousEntry"}},
    };
    for (const Case& c : cases) {
        joystick.reading = {32767, c.y, 0};
        EXPECT_EQ(PollOnce(), c.heard) << c.y;
    }
    settings.config.JOYANALOGMODE = YesNoFlag("NO");
    joystick.reading = {32767, 60000, 0};
    EXPECT_EQ(PollOnce(), Heard{"NextEntry"});
}

TEST_F(GameControlsTest, OneJoystickActionPerPollInItsOrder) {
    ASSERT_TRUE(controls.CalibrateJoystick());
    struct Case {
        const char* what;
        JoystickReading reading;
        Heard heard;
    } cases[] = {
        {"button 3 before all", {0, 65535, 0b1111}, {"RemoveEntry"}},
        {"button 4 before the directions", {0, 65535, 0b1011}, {"AddEntry"}},
        {"down before up, right, left", {0, 65535, 0b0011}, {"NextEntry"}},
        {"up", {0, 0, 0b0011}, {"PreviousEntry"}},
        {"right before the start buttons", {65535, 32767, 0b0011}, {"NextPage"}},
        {"left", {0, 32767, 0b0011}, {"PreviousPage"}},
        {"button 2 before button 1", {32767, 32767, 0b0011}, {"GoBack"}},
        {"button 1", {32767, 32767, 0b0001}, {"Run"}},
        {"nothing", {32767, 32767, 0}, {}},
    };
    for (const Case& c : cases) {
        joystick.reading = c.reading;
        EXPECT_EQ(PollOnce(), c.heard) << c.what;
    }
}

TEST_F(GameControlsTest, TheJoystickTellsNoPlugInButAScriptWithTheControlsGetsItsEvent) {
    ASSERT_TRUE(controls.CalibrateJoystick());
    joystick.reading = {32767, 65535, 0};
    EXPECT_EQ(PollOnce(), Heard{"NextEntry"});
    recorder.scriptControls = true;
    EXPECT_EQ(PollOnce(), Heard{"script " + std::string(texts::kEventPlayer1Down)});
}

TEST_F(GameControlsTest, APadPulledOutAndPluggedInAgainKeepsWorking) {
    joystick.plugged = false;
    EXPECT_FALSE(controls.CalibrateJoystick());
    joystick.reading = {32767, 65535, 0};
    EXPECT_EQ(PollOnce(), Heard{});
    joystick.plugged = true; // plugged in after start-up
    EXPECT_EQ(PollOnce(), Heard{"NextEntry"});
    joystick.plugged = false;
    EXPECT_EQ(PollOnce(), Heard{});
    EXPECT_FALSE(controls.Calibration().present);
    joystick.plugged = true;
    EXPECT_EQ(PollOnce(), Heard{"NextEntry"});
}

TEST_F(GameControlsTest, AJoystickWithoutARangeIsIgnoredWithOneLogLine) {
    joystick.range = {100, 100, 0, 65535};
    joystick.reading = {0, 65535, 1};
    EXPECT_FALSE(controls.CalibrateJoystick());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(PollOnce(), Heard{});
    EXPECT_EQ(log.Text(), std::string(texts::kJoystickNoRange));
}

TEST_F(GameControlsTest, SpinnersTurnAlongXAndTrackballsAlongY) {
    joystick.plugged = false;
    struct Case {
        int32_t type;
        MouseMotion motion;
        Heard heard;
    } cases[] = {
        {MouseType::Spinner, {11, 0}, {"plug-ins PLAYER1_DOWN", "NextEntry"}},
        {MouseType::Spinner, {-11, 50}, {"plug-ins PLAYER1_UP", "PreviousEntry"}},
        {MouseType::Spinner, {10, 50}, {}}, // within the sensitivity
        {MouseType::Trackball, {50, 11}, {"plug-ins PLAYER1_DOWN", "NextEntry"}},
        {MouseType::Trackball, {50, -400}, {"plug-ins PLAYER1_UP", "PreviousEntry"}}, // one step a poll
        {3, {0, 11}, {"plug-ins PLAYER1_DOWN", "NextEntry"}}, // any other type is a trackball
    };
    for (const Case& c : cases) {
        settings.config.MOUSETYPE = c.type;
        settings.config.MOUSESENSITIVITY = 10;
        controls.OpenMouseDevice();
        mouse.Move(c.motion.dx, c.motion.dy);
        EXPECT_EQ(PollOnce(), c.heard) << c.type << " " << c.motion.dx << "," << c.motion.dy;
    }
    // Movement within the sensitivity is dropped, not saved up for the next poll.
    settings.config.MOUSETYPE = MouseType::Spinner;
    mouse.Move(6, 0);
    EXPECT_EQ(PollOnce(), Heard{});
    mouse.Move(6, 0);
    EXPECT_EQ(PollOnce(), Heard{});
}

TEST_F(GameControlsTest, ALightGunNeverTouchesTheMouseDevice) {
    joystick.plugged = false;
    settings.config.MOUSETYPE = MouseType::LightGun;
    controls.OpenMouseDevice();
    mouse.Move(0, 500);
    EXPECT_EQ(PollOnce(), Heard{});
    controls.ReleaseMouse();
    EXPECT_FALSE(mouse.opened);
    EXPECT_EQ(mouse.reads, 0);
    EXPECT_EQ(mouse.releases, 0);
}

TEST_F(GameControlsTest, TheMouseIsLetGoForAGameAndTakenAgainByTheNextPoll) {
    joystick.plugged = false;
    settings.config.MOUSETYPE = MouseType::Trackball;
    controls.OpenMouseDevice();
    PollOnce();
    EXPECT_TRUE(mouse.held);
    controls.ReleaseMouse();
    EXPECT_FALSE(mouse.held);
    PollOnce();
    EXPECT_TRUE(mouse.held);
}

} // namespace
} // namespace quelix
