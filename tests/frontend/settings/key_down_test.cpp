// The key-down handling on its own: the turbo thresholds and the coin debounce across a wrapping
// tick count (the session tests drive every role through the whole front end).
#include "frontend/settings/key_down.h"
#include "frontend/settings/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelix {
namespace {

struct Recorder : ActionSink, ControlListeners {
    std::vector<std::string> done;
    void DoAction(Action action) override { done.emplace_back(ActionName(action)); }
};

TEST(KeyDownTest, TurboAddsAMoveAboveEachTwentyRepeats) {
    struct Case {
        int repeats;
        bool singleStep;
        int moves;
    } cases[] = {
        {1, false, 1}, {20, false, 1}, {21, false, 2}, {41, false, 3}, {61, false, 4},
        {81, false, 5}, {101, false, 6}, {5000, false, 6}, {101, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurboMoves(HeldKey{c.repeats, c.singleStep}), c.moves) << c.repeats;
}

TEST(KeyDownTest, TheCoinDebounceSurvivesTheTickCountWrapping) {
    Settings settings;
    settings.config.COINERDELAY = 1000;
    Recorder recorder;
    KeyDownHandler keys(settings, recorder, recorder);
    keys.MenuKey(53, {}, 0xFFFFFF00u);
    keys.MenuKey(53, {}, 0x100u);        // 512 ms later, across the wrap: a bounce
    keys.MenuKey(54, {}, 0xFFFFFF00u + 999u); // still within the delay for the other mechanism
    keys.MenuKey(54, {}, 0xFFFFFF00u + 1000u);
    EXPECT_EQ(recorder.done, (std::vector<std::string>{"Coin1", "Coin2"}));
}

TEST(KeyDownTest, TheCoinKeysDebounceOnTheSharedClock) {
    Settings settings;
    settings.config.COINERDELAY = 100;
    Recorder recorder;
    KeyDownHandler keys(settings, recorder, recorder);
    CoinClock shared;
    keys.UseCoinClock(shared);
    shared.Note(1000); // a coin counted another way (the keyboard hook)
    keys.MenuKey(53, {}, 1050);
    EXPECT_TRUE(recorder.done.empty());
    keys.MenuKey(53, {}, 1100);
    EXPECT_EQ(recorder.done, (std::vector<std::string>{"Coin1"}));
    EXPECT_EQ(shared.Last(), 1100u); // and the key's coin restarts it for the others
}

TEST(KeyDownTest, ANegativeCoinerDelayDropsNoCoin) {
    Settings settings;
    settings.config.COINERDELAY = -5;
    Recorder recorder;
    KeyDownHandler keys(settings, recorder, recorder);
    keys.MenuKey(53, {}, 10);
    keys.MenuKey(53, {}, 10);
    EXPECT_EQ(recorder.done.size(), 2u);
}

} // namespace
} // namespace quelix
