// The game session: one game at a time, its end however it comes, and the demo timer.
#include "frontend/app/launch/game_session.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// Only the argument list is set; every other option keeps its default.
ProcessOptions Mame(const char* rom) {
    ProcessOptions options;
    options.arguments = {"mame", rom};
    return options;
}

// Start returns an optional handle, which is empty while a game is in progress. Ending the process
// does not clear InProgress; only Finish does, after which a new game can start.
TEST(GameSessionTest, OneGameAtATimeUntilTheReturn) {
    FakeProcessRunner processes;
    VirtualClock clock(1000);
    GameSession game(processes, clock);
    EXPECT_FALSE(game.InProgress());
    auto first = game.Start(Mame("pong"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(game.Running());
    EXPECT_FALSE(game.LoadingDrawn());
    EXPECT_FALSE(game.Start(Mame("rebound"))); // a second press starts nothing
    EXPECT_EQ(processes.started.size(), 1u);

    processes.End(*first, 0);
    EXPECT_TRUE(game.ProcessEnded());
    EXPECT_TRUE(game.InProgress()); // until the return
    game.Finish();
    EXPECT_FALSE(game.InProgress());
    EXPECT_TRUE(game.Start(Mame("rebound")));
}

TEST(GameSessionTest, FocusLostToTheGameWaitsForItsEnd) {
    FakeProcessRunner processes;
    VirtualClock clock(1000);
    GameSession game(processes, clock);
    // Without a started process, Running is true but AwaitingEnd stays false.
    game.MarkRunning(); // a pop-up took the focus: nothing of ours to wait for
    EXPECT_TRUE(game.Running());
    EXPECT_FALSE(game.AwaitingEnd());
    game.Finish();

    auto process = game.Start(Mame("pong"));
    game.MarkRunning();
    EXPECT_TRUE(game.AwaitingEnd());
    EXPECT_FALSE(game.ProcessEnded());
    // Terminate goes through the runner, so the fake records it, and the session then reports the
    // process ended and no longer running.
    game.Terminate();
    EXPECT_TRUE(processes.processes[*process].terminated);
    EXPECT_FALSE(game.Running());
    EXPECT_TRUE(game.ProcessEnded());
}

TEST(GameSessionTest, TheFrontEndsEndEndsARunningGame) {
    FakeProcessRunner processes;
    VirtualClock clock(1000);
    // Declared outside the block so the handle can still be checked after the session's destructor
    // has terminated its game.
    ProcessHandle process = 0;
    {
        GameSession game(processes, clock);
        process = *game.Start(Mame("pong"));
        EXPECT_TRUE(processes.IsRunning(process));
    }
    EXPECT_FALSE(processes.IsRunning(process));
    EXPECT_TRUE(processes.processes[process].terminated);

    GameSession game(processes, clock);
    auto ended = *game.Start(Mame("pong"));
    processes.End(ended, 0);
    // A process that already ended is left alone: EndForExit returns false and terminates nothing.
    EXPECT_FALSE(game.EndForExit()); // it had ended by itself: nothing to end
    EXPECT_FALSE(processes.processes[ended].terminated);
}

TEST(GameSessionTest, TheDemoTimerFiresAfterItsPeriod) {
    FakeProcessRunner processes;
    VirtualClock clock(1000);
    GameSession game(processes, clock);
    // With no timer set, the remaining time is UINT32_MAX. At clock 1000 a 2000 ms timer is due at
    // 3000, so after 1999 ms 1 ms remains, and after one more it is due. Finish clears the timer.
    EXPECT_EQ(game.MsUntilDemoTimer(), UINT32_MAX);
    game.SetDemoTimer(2000);
    clock.Advance(1999);
    EXPECT_FALSE(game.DemoTimerDue());
    EXPECT_EQ(game.MsUntilDemoTimer(), 1u);
    clock.Advance(1);
    EXPECT_TRUE(game.DemoTimerDue());
    game.Finish();
    EXPECT_FALSE(game.DemoTimerSet());
}

} // namespace
} // namespace quelix
