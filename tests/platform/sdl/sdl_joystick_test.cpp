// The SDL joystick read through SDL's virtual joysticks, which need no hardware: a pad with a
// game-controller mapping, a plain joystick with a hat, and a pad pulled out and plugged in again.
#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace quelix {
namespace {

const bool kDummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;

// A virtual pad laid out as SDL's game controllers are (every axis and button of the standard pad).
int AttachPad() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
}

SDL_Joystick* OpenedVirtual(int index) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    return joystick;
}

class SdlJoystickTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
    }
    SdlJoystick joystick;
};

TEST_F(SdlJoystickTest, NoJoystickGivesNothing) {
    ASSERT_TRUE(joystick.Ready()) << SDL_GetError();
    EXPECT_EQ(joystick.Range(), std::nullopt);
    EXPECT_EQ(joystick.Read(), std::nullopt);
}

TEST_F(SdlJoystickTest, APadIsReadThroughItsMappingInTheRangeTheMenuExpects) {
    ASSERT_TRUE(joystick.Ready()) << SDL_GetError();
    const int index = AttachPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    const std::optional<JoystickRange> range = joystick.Range();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->xMin, 0);
    EXPECT_EQ(range->xMax, 65535);
    EXPECT_TRUE(joystick.IsGameController());

    SDL_Joystick* pad = OpenedVirtual(index);
    ASSERT_NE(pad, nullptr);
    std::optional<JoystickReading> reading = joystick.Read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->x, 32768);
    EXPECT_EQ(reading->buttons, 0u);

    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
    reading = joystick.Read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->x, 0);
    EXPECT_EQ(reading->y, 65535);
    EXPECT_EQ(reading->buttons, 0b1001u); // A is button 1, Y button 4

    // The cross is a full push.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    reading = joystick.Read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->y, 0);
}

TEST_F(SdlJoystickTest, APadPulledOutAndPluggedInAgainIsReadAgain) {
    ASSERT_TRUE(joystick.Ready()) << SDL_GetError();
    ASSERT_GE(AttachPad(), 0) << SDL_GetError();
    ASSERT_TRUE(joystick.Range());
    ASSERT_TRUE(joystick.Read());
    SDL_JoystickDetachVirtual(0);
    EXPECT_EQ(joystick.Read(), std::nullopt);
    EXPECT_EQ(joystick.Range(), std::nullopt);

    const int index = AttachPad();
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(joystick.Range());
    SDL_JoystickSetVirtualButton(OpenedVirtual(index), SDL_CONTROLLER_BUTTON_B, 1);
    const std::optional<JoystickReading> reading = joystick.Read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->buttons, 0b10u);
}

} // namespace
} // namespace quelix

namespace quelix {
namespace {

// A joystick SDL has no mapping for: its first two axes, its hat and its first four buttons.
TEST(SdlPlainJoystickTest, AxesHatAndButtons) {
    SdlJoystick joystick;
    ASSERT_TRUE(joystick.Ready()) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_ARCADE_STICK, 2, 6, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    if (SDL_IsGameController(index)) {
        SDL_JoystickDetachVirtual(index);
        GTEST_SKIP() << "this SDL maps every virtual joystick";
    }
    ASSERT_TRUE(joystick.Range());
    EXPECT_FALSE(joystick.IsGameController());
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);
    SDL_JoystickSetVirtualButton(stick, 2, 1);
    SDL_JoystickSetVirtualButton(stick, 5, 1); // beyond the four the menu reads
    std::optional<JoystickReading> reading = joystick.Read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->x, 65535);
    EXPECT_EQ(reading->y, 32768);
    EXPECT_EQ(reading->buttons, 0b100u);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFTUP);
    reading = joystick.Read();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->x, 0);
    EXPECT_EQ(reading->y, 0);
    SDL_JoystickDetachVirtual(index);
}

} // namespace
} // namespace quelix
