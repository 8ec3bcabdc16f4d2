#include "platform/sdl/sdl_event_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace quelix {
namespace {

// No display in tests: SDL's dummy video driver still queues events.
const bool kDummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;

TEST(SdlKeyMapTest, KeysBecomeWindowsVirtualKeyCodes) {
    struct Case {
        int32_t keycode;
        int scancode;
        uint32_t expected;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_5, SDL_SCANCODE_5, '5'},
        {SDLK_LEFTPAREN, SDL_SCANCODE_5, '5'}, // the 5 key of a French keyboard
        {SDLK_a, SDL_SCANCODE_Q, 'A'},         // letters follow the layout
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F11, SDL_SCANCODE_F11, 122},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 103},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 175}, // as the kernel's code gives it
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
        {SDLK_m, SDL_SCANCODE_SEMICOLON, 'M'},      // "M" of a French keyboard
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
        {SDLK_CARET, SDL_SCANCODE_LEFTBRACKET, 219}, // a dead key, by its place
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlKeyToVirtualKey(c.keycode, c.scancode), c.expected) << SDL_GetKeyName(c.keycode);
}

// The key table reads SDL's scancodes by number: they must stay the USB keyboard usages it assumes.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_1 == 30 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_F1 == 58 &&
              SDL_SCANCODE_KP_1 == 89 && SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_AUDIONEXT == 258 &&
              SDL_SCANCODE_SLEEP == 282 && SDLK_UP == (SDL_SCANCODE_UP | (1 << 30)));

// Turbo browsing counts the key-downs of a held key: the keyboard's own repeats are key-downs too.
TEST(SdlEventTranslationTest, KeyRepeatsArriveAsKeyDowns) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.repeat = 1;
    event.key.keysym.sym = SDLK_DOWN;
    event.key.keysym.scancode = SDL_SCANCODE_DOWN;
    const std::optional<WindowEvent> translated = TranslateSdlEvent(event);
    ASSERT_TRUE(translated);
    EXPECT_EQ(translated->type, WindowEventType::KeyDown);
    EXPECT_EQ(translated->virtualKey, 40u);
}

TEST(SdlEventTranslationTest, MouseFocusAndQuit) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 12;
    event.button.y = 34;
    auto translated = TranslateSdlEvent(event);
    ASSERT_TRUE(translated);
    EXPECT_EQ(translated->type, WindowEventType::LeftButtonDown);
    EXPECT_EQ(translated->x, 12);
    EXPECT_EQ(translated->y, 34);

    event.button.button = SDL_BUTTON_MIDDLE;
    EXPECT_FALSE(TranslateSdlEvent(event));

    event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(TranslateSdlEvent(event)->type, WindowEventType::FocusLost);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(TranslateSdlEvent(event)->type, WindowEventType::FocusGained);

    event = {};
    event.type = SDL_QUIT;
    EXPECT_EQ(TranslateSdlEvent(event)->type, WindowEventType::Close);
}

TEST(SdlEventSourceTest, TheEventThatEndsAWaitIsNotLost) {
    ASSERT_TRUE(kDummyVideo);
    SdlEventSource source;
    if (!source.Ready())
        GTEST_SKIP() << "SDL video cannot start here: " << SDL_GetError();
    while (source.Poll()) {
    }
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    source.Wait(1000);
    auto polled = source.Poll();
    ASSERT_TRUE(polled);
    EXPECT_EQ(polled->type, WindowEventType::KeyDown);
    EXPECT_EQ(polled->virtualKey, 27u);
    EXPECT_FALSE(source.Poll());
}

TEST(SdlEventSourceTest, WakeEndsAWaitFromAnotherThreadAndIsNotAnEvent) {
    SdlEventSource source;
    if (!source.Ready())
        GTEST_SKIP() << "SDL video cannot start here: " << SDL_GetError();
    while (source.Poll()) {
    }
    std::thread waker([&] { source.Wake(); });
    source.Wait(UINT32_MAX); // would block for ever without the wake
    waker.join();
    EXPECT_FALSE(source.Poll());
}

} // namespace
} // namespace quelix
