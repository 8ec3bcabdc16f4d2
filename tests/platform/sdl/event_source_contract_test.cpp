// One contract for every event source: the real one over SDL (dummy video driver, events pushed as
// SDL would queue them) and the queue that tests and the test driver fill. What the front end's loop
// relies on:
// - Poll hands out events in the order they arrived, one each, then nothing;
// - Wait returns at once when an event is waiting, and that event is still there for Poll;
// - Wait returns by its timeout when nothing comes (a fake may return sooner: the loop always asks
//   again, as after any spurious wake);
// - Wake, from any thread, ends a Wait that is blocking or makes the next one return; it is not an
//   event;
// - what the window gets (keys, mouse, focus, close) reaches the loop as the same WindowEvent.
#include "platform/sdl/sdl_event_source.h"
#include "platform/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace quelix {
namespace {

const bool kDummyVideo = setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;

// What arrives at the window, as SDL gives it, and what the loop must get for it.
struct Arrival {
    const char* name;
    SDL_Event native;
    WindowEvent expected;
};

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

const std::vector<Arrival>& Arrivals() {
    static const std::vector<Arrival> arrivals = {
        {"Escape down", Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {WindowEventType::KeyDown, 27}},
        {"Escape up", Key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {WindowEventType::KeyUp, 27}},
        {"coin 5", Key(SDL_KEYDOWN, SDLK_5, SDL_SCANCODE_5), {WindowEventType::KeyDown, '5'}},
        {"Return", Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN), {WindowEventType::KeyDown, 13}},
        {"down arrow", Key(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN), {WindowEventType::KeyDown, 40}},
        {"letter", Key(SDL_KEYDOWN, SDLK_q, SDL_SCANCODE_A), {WindowEventType::KeyDown, 'Q'}},
        {"F11", Key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11), {WindowEventType::KeyDown, 122}},
        {"mouse move", Motion(320, 240), {WindowEventType::MouseMove, 0, 320, 240}},
        {"left down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         {WindowEventType::LeftButtonDown, 0, 10, 20}},
        {"left up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21), {WindowEventType::LeftButtonUp, 0, 11, 21}},
        {"right down", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2),
         {WindowEventType::RightButtonDown, 0, 1, 2}},
        {"right up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 3, 4), {WindowEventType::RightButtonUp, 0, 3, 4}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {WindowEventType::FocusLost}},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {WindowEventType::FocusGained}},
        {"close", Quit(), {WindowEventType::Close}},
    };
    return arrivals;
}

// The real source: arrivals are queued in SDL as its video driver would queue them.
class SdlHarness {
public:
    SdlHarness() {
        if (source_.Ready())
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    bool Ready() const { return kDummyVideo && source_.Ready(); }
    EventSource& Source() { return source_; }
    void Arrive(const Arrival& arrival) {
        SDL_Event event = arrival.native;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Something the window gets that the loop has no use for (the middle button).
    void ArriveUnused() {
        SDL_Event event = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0);
        SDL_PushEvent(&event);
    }

private:
    SdlEventSource source_;
};

// The fake: arrivals are what the window already translated.
class QueuedHarness {
public:
    bool Ready() const { return true; }
    EventSource& Source() { return source_; }
    void Arrive(const Arrival& arrival) { source_.Push(arrival.expected); }
    void ArriveUnused() {}

private:
    QueuedEventSource source_;
};

template <typename Harness>
class EventSourceContract : public ::testing::Test {
protected:
    void SetUp() override {
        if (!harness.Ready())
            GTEST_SKIP() << "SDL video cannot start here: " << SDL_GetError();
    }
    Harness harness;
};

using Harnesses = ::testing::Types<SdlHarness, QueuedHarness>;
TYPED_TEST_SUITE(EventSourceContract, Harnesses);

void ExpectSame(const std::optional<WindowEvent>& got, const Arrival& arrival) {
    ASSERT_TRUE(got.has_value()) << arrival.name;
    EXPECT_EQ(got->type, arrival.expected.type) << arrival.name;
    EXPECT_EQ(got->virtualKey, arrival.expected.virtualKey) << arrival.name;
    EXPECT_EQ(got->x, arrival.expected.x) << arrival.name;
    EXPECT_EQ(got->y, arrival.expected.y) << arrival.name;
}

TYPED_TEST(EventSourceContract, PollGivesEveryArrivalInOrderThenNothing) {
    EventSource& source = this->harness.Source();
    EXPECT_FALSE(source.Poll());
    for (const Arrival& arrival : Arrivals()) {
        this->harness.Arrive(arrival);
        this->harness.ArriveUnused(); // skipped, and the order of the rest is kept
    }
    for (const Arrival& arrival : Arrivals())
        ExpectSame(source.Poll(), arrival);
    EXPECT_FALSE(source.Poll());
}

TYPED_TEST(EventSourceContract, WaitReturnsAtOnceForAWaitingEventAndKeepsIt) {
    EventSource& source = this->harness.Source();
    for (const Arrival& arrival : Arrivals()) {
        this->harness.Arrive(arrival);
        const auto start = std::chrono::steady_clock::now();
        source.Wait(UINT32_MAX); // blocks for ever if the waiting event is not seen
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << arrival.name;
        source.Wait(UINT32_MAX); // the event is still waiting: again at once
        ExpectSame(source.Poll(), arrival);
        EXPECT_FALSE(source.Poll()) << arrival.name;
    }
}

TYPED_TEST(EventSourceContract, WaitReturnsByItsTimeoutWhenNothingComes) {
    EventSource& source = this->harness.Source();
    const auto start = std::chrono::steady_clock::now();
    source.Wait(20);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(source.Poll());
}

TYPED_TEST(EventSourceContract, WakeFromAnotherThreadEndsAWaitAndIsNoEvent) {
    EventSource& source = this->harness.Source();
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // let the wait begin
        source.Wake();
    });
    source.Wait(UINT32_MAX); // would block for ever without the wake
    waker.join();
    EXPECT_FALSE(source.Poll());
    // A wake that comes before the wait is not lost either.
    std::thread early([&] { source.Wake(); });
    early.join();
    source.Wait(UINT32_MAX);
    EXPECT_FALSE(source.Poll());
}

TYPED_TEST(EventSourceContract, ArrivalsAfterAWakeStillCome) {
    EventSource& source = this->harness.Source();
    source.Wake();
    const Arrival& escape = Arrivals().front();
    this->harness.Arrive(escape);
    source.Wait(UINT32_MAX);
    ExpectSame(source.Poll(), escape);
    EXPECT_FALSE(source.Poll());
}

} // namespace
} // namespace quelix
