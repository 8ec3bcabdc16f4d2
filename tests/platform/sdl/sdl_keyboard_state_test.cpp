// The keyboard snapshot through SDL: out-of-range codes are never looked up, and asking leaves the
// events waiting in the queue in their order.
#include "platform/sdl/sdl_event_source.h"
#include "platform/sdl/sdl_keyboard_state.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace quelix {
namespace {

const bool kDummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;

SDL_Event KeyDown(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
}

TEST(SdlKeyboardStateTest, AskingLeavesTheQueuedKeysInOrder) {
    SdlEventSource events;
    ASSERT_TRUE(events.Ready());
    SdlKeyboardState keyboard;
    for (SDL_Event event : {KeyDown(SDLK_a, SDL_SCANCODE_A), KeyDown(SDLK_b, SDL_SCANCODE_B),
                            KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)})
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    for (int32_t code : {0, -1, 256, 65, 66, 27, 17, 162})
        EXPECT_FALSE(keyboard.IsHeld(code)) << code; // nothing is pressed on the dummy keyboard
    std::vector<uint32_t> keys;
    while (std::optional<WindowEvent> event = events.Poll())
        keys.push_back(event->virtualKey);
    EXPECT_EQ(keys, (std::vector<uint32_t>{65, 66, 27}));
}

} // namespace
} // namespace quelix
