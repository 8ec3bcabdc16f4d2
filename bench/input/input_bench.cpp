// From a key event reaching the window procedure to the action handed on (the target is a median of
// at most 50 microseconds: input must never be why a frame is late), and from a joystick poll to its
// action. The reference, measured in the same run, is the least any event costs: one trip through
// an event queue.
#include "frontend/app/test_driver.h"
#include "frontend/settings/game_controls.h"
#include "frontend/settings/key_down.h"
#include "frontend/settings/settings.h"
#include "platform/memory_file_system.h"
#include "bench/support/median.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace quelix;
using WallClock = std::chrono::steady_clock;

namespace {

using quelix_bench::Median;

// Notes when the action arrived.
struct StampingSink : ActionSink {
    WallClock::time_point at;
    int actions = 0;
    void DoAction(Action) override {
        at = WallClock::now();
        ++actions;
    }
};

double Microseconds(WallClock::time_point from, WallClock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

} // namespace

int main() {
    constexpr int kSamples = 20000;

    // The whole window procedure: layers, the menu's stage and the other roles.
    MemoryFileSystem files;
    files.AddFile("Quelix.cfg", "REPEATKEYDELAY=100\r\n");
    StampingSink sink;
    DriverOptions options;
    options.hooks.actions = &sink;
    DriverSession session(files, options);
    if (!session.Start()) {
        std::fprintf(stderr, "start-up failed:\n%s\n", session.log.Text().c_str());
        return 1;
    }
    std::vector<double> keyToAction;
    keyToAction.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const WallClock::time_point begin = WallClock::now();
        session.frontEnd->HandleEvent(WindowEvent{WindowEventType::KeyDown, 40, 0, 0});
        keyToAction.push_back(Microseconds(begin, sink.at));
        session.frontEnd->HandleEvent(WindowEvent{WindowEventType::KeyUp, 40, 0, 0});
    }

    // A joystick poll held down.
    Settings settings;
    MemoryJoystick joystick;
    joystick.reading = {32767, 65535, 0};
    ControlListeners listeners;
    KeyDownHandler keys(settings, sink, listeners);
    GameControls controls(settings, &joystick, nullptr, keys, sink, listeners, session.log);
    controls.CalibrateJoystick();
    std::vector<double> pollToAction;
    pollToAction.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const WallClock::time_point begin = WallClock::now();
        controls.Poll();
        pollToAction.push_back(Microseconds(begin, sink.at));
    }

    // The reference: one key event in and out of a queue.
    QueuedEventSource queue;
    std::vector<double> reference;
    reference.reserve(kSamples);
    uint32_t seen = 0;
    for (int i = 0; i < kSamples; ++i) {
        const WallClock::time_point begin = WallClock::now();
        queue.Push(WindowEvent{WindowEventType::KeyDown, 40, 0, 0});
        seen += queue.Poll()->virtualKey;
        reference.push_back(Microseconds(begin, WallClock::now()));
    }

    const double key = Median(keyToAction);
    const double poll = Median(pollToAction);
    const double base = std::max(Median(reference), 1e-3);
    std::printf("key event to action handed on: median %.3f us (target 50 us), %.1f x the reference\n", key,
                key / base);
    std::printf("joystick poll to action handed on: median %.3f us, %.1f x the reference\n", poll, poll / base);
    std::printf("reference (one key event through an event queue): median %.3f us\n", base);
    std::printf("actions handed on: %d, keys queued: %u\n", sink.actions, seen / 40);
    return key <= 50.0 ? 0 : 1;
}
