// Launching in the running front end: what a launch leaves in the game session, failures, and one
// game at a time.
#include "frontend/app/launch/basic_launcher.h"
#include "frontend/app/app_texts.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(BasicLauncherTest, ALaunchRecordsTheGameAndADemoSetsTheTimer) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    FrontEnd& frontEnd = cabinet.Front();
    cabinet.session->hook.PressCoin1();
    ASSERT_EQ(cabinet.session->hook.GetKey5Count(), 1);

    cabinet.subsystems.launcher.LaunchGame("rebound", true);
    EXPECT_EQ(cabinet.session->hook.GetKey5Count(), 0); // counters start afresh with each game
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_EQ(cabinet.session->processes.started[0].arguments.at(1), "rebound");
    EXPECT_TRUE(cabinet.session->processes.started[0].environment.empty()); // HOME and the rest as they are
    ASSERT_TRUE(frontEnd.Game().Process().has_value());
    EXPECT_TRUE(frontEnd.Game().Running());
    EXPECT_TRUE(frontEnd.Game().DemoTimerSet());
    EXPECT_NE(cabinet.session->log.Text().find("/usr/games/mame rebound -rompath roms -skip_gameinfo\r\n"),
              std::string::npos);

    // The game ends and the front end has the screen back: the menu again, ready for the next game.
    cabinet.Run("at 500 exit 0\nat 600 focus gained\nat 700 key 49\n");
    EXPECT_FALSE(frontEnd.Game().DemoTimerSet());
    EXPECT_EQ(cabinet.session->processes.started.size(), 2u);
    EXPECT_FALSE(cabinet.Front().GetHooks().launch->ReturnFromGame());
}

TEST(BasicLauncherTest, AFailedStartIsLoggedAndLeavesTheMenu) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.session->processes.FailStarts(true);
    cabinet.Run("at 100 key 49\nat 200 shot menu\n");
    EXPECT_FALSE(cabinet.Front().Game().Running());
    EXPECT_FALSE(cabinet.Front().Game().Process().has_value());
    EXPECT_NE(cabinet.session->log.Text().find(std::string(texts::kErrorRunningGame)), std::string::npos);
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour); // still the menu

    MenuCabinet noEmulator({"pong"}, false, "MAMEEXE=\r\n");
    ASSERT_TRUE(noEmulator.Start());
    noEmulator.subsystems.launcher.LaunchGame("pong", false);
    EXPECT_TRUE(noEmulator.session->processes.started.empty());
    EXPECT_FALSE(noEmulator.Front().Game().Running());
}

} // namespace
} // namespace quelix
