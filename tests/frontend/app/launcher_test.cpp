// Launching in the running front end: the run key to the process, the commands around a game, the
// loading screen and its delays, failures, and the return to the same entry.
#include "frontend/app/launch/launcher.h"
#include "frontend/app/app_texts.h"
#include "frontend/app/launch/launch_texts.h"
#include "frontend/app/navigation/position_memory.h"
#include "tests/frontend/app/support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;
using Arguments = std::vector<std::string>;

bool Logged(MenuCabinet& cabinet, std::string_view text) {
    return cabinet.session->log.Text().find(text) != std::string::npos;
}

// The loading screen's messages are drawn on yellow (65535) from y 100.
bool YellowBandAt100(const MenuCabinet& cabinet) {
    for (int x = 0; x < 200; ++x) {
        if (cabinet.Pixel(x, 101) == Rgb565(255, 255, 0))
            return true;
    }
    return false;
}

TEST(LauncherTest, TheRunKeyStartsTheSelectedGameAndOnlyAttractLaunchesAreDemos) {
    MenuCabinet cabinet({"breakout", "pong", "pongd", "rebound"}, true, "AUTORUN=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    FrontEnd& frontEnd = cabinet.Front();
    cabinet.session->hook.PressCoin1();

    cabinet.Run("at 100 key 40\nat 200 key 49\n");
    auto& started = cabinet.session->processes.started;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, (Arguments{"/usr/games/mame", "roms/pong"}));
    EXPECT_EQ(started[0].workingFolder, "/usr/games"); // the emulator's folder, never a chdir of ours
    EXPECT_TRUE(started[0].environment.empty());
    EXPECT_TRUE(Logged(cabinet, "mame \"roms/pong\"\r\n/usr/games\r\n"));
    EXPECT_EQ(cabinet.session->hook.GetKey5Count(), 0); // counters start afresh with each game
    EXPECT_TRUE(frontEnd.Game().Running());
    EXPECT_FALSE(frontEnd.Game().DemoTimerSet()); // the player's game is never a demo
    EXPECT_EQ(cabinet.subsystems.launcher.LastLaunched(), "pong");

    // The game ends; the front end kept the screen (no window manager): the menu is back at once, on
    // the same entry, and a second game can start.
    cabinet.Run("at 500 exit 0\nat 700 key 49\n");
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].arguments.back(), "roms/pong");
    EXPECT_EQ(cabinet.subsystems.launcher.Activations(), 1);
    EXPECT_EQ(cabinet.session->Raises(), 1);

    cabinet.Run("at 900 exit 0\n");
    ASSERT_FALSE(frontEnd.Game().InProgress());
    cabinet.subsystems.launcher.LaunchGame("rebound", true);
    EXPECT_TRUE(frontEnd.Game().DemoTimerSet());
    EXPECT_TRUE(Logged(cabinet, texts::kTimerInit));
}

TEST(LauncherTest, AFailedStartShowsTheRunErrorAndLeavesTheMenu) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.session->processes.FailStarts(true);
    const uint32_t before = cabinet.session->Elapsed();
    cabinet.Run("at 100 key 49\nat 2500 shot menu\n");
    EXPECT_FALSE(cabinet.Front().Game().InProgress());
    EXPECT_TRUE(Logged(cabinet, texts::kErrorRunningGame));
    EXPECT_GE(cabinet.session->Elapsed() - before, texts::kRunErrorMs);
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour); // the menu again

    // A template with an open quote, and no emulator at all: the same screen, nothing started.
    for (const char* emulator : {"/usr/games/mame -rompath \"/roms", ""}) {
        SCOPED_TRACE(emulator);
        MenuCabinet bad({"pong"}, false, std::string("MAMEEXE=") + emulator + "\r\n");
        ASSERT_TRUE(bad.Start());
        bad.Run("at 100 key 49\n");
        EXPECT_TRUE(bad.session->processes.started.empty());
        EXPECT_FALSE(bad.Front().Game().InProgress());
        EXPECT_TRUE(bad.session->log.Text().find(texts::kErrorRunningGame) != std::string::npos);
    }
}

TEST(LauncherTest, PreAndPostRunCommandsSurroundTheGame) {
    MenuCabinet cabinet({"pong"}, false,
                        "USEPRERUNCOMMAND=YES\r\nPRERUNCOMMAND=tools\\pre.sh [ROMNAME] \"[ROMDIR][ROMNAME].[ROMEXT]\"\r\n"
                        "KILLPRERUNCOMMAND=YES\r\n"
                        "USEPOSTRUNCOMMAND=YES\r\nPOSTRUNCOMMAND=tools\\post.sh [ROMNAME]\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\n");
    auto& processes = cabinet.session->processes;
    ASSERT_EQ(processes.started.size(), 2u);
    EXPECT_EQ(processes.started[0].arguments, (Arguments{"tools\\pre.sh", "pong", "roms/pong.zip"}));
    EXPECT_EQ(processes.started[1].arguments.front(), "/usr/games/mame");
    const auto preRun = cabinet.subsystems.launcher.PreRunProcess();
    ASSERT_TRUE(preRun.has_value());

    cabinet.Run("at 300 exit 0\nat 400 shot back\n");
    ASSERT_EQ(processes.started.size(), 3u);
    EXPECT_EQ(processes.started[2].arguments, (Arguments{"tools\\post.sh", "pong"}));
    EXPECT_TRUE(processes.processes[*preRun].terminated); // KILLPRERUNCOMMAND
    EXPECT_FALSE(cabinet.subsystems.launcher.PreRunProcess().has_value());
    // The post-run command was not waited for: it is tracked until it ends, then reaped.
    const ProcessHandle post = processes.processes.rbegin()->first;
    EXPECT_TRUE(processes.released.count(post));
    processes.End(post, 0);
    cabinet.session->RunFor(100);
    EXPECT_TRUE(processes.released.empty());
}

TEST(LauncherTest, WithoutTranslationNothingRunsAtAll) {
    MenuCabinet cabinet({"pong"}, false,
                        "USETRANSFILE=YES\r\nTRANSFILE=metadata\\trans.txt\r\n"
                        "USEPRERUNCOMMAND=YES\r\nPRERUNCOMMAND=pre [ROMNAME]\r\nCREDITS=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\n");
    EXPECT_TRUE(cabinet.session->processes.started.empty()); // not even the pre-run command
    EXPECT_FALSE(cabinet.Front().Game().InProgress());
    EXPECT_FALSE(cabinet.subsystems.launcher.Watching());
    EXPECT_TRUE(Logged(cabinet, std::string(texts::kNoTranslation) + "pong\r\n"));
}

TEST(LauncherTest, WithDefaultRunDisabledThePreRunCommandIsTheGame) {
    MenuCabinet cabinet({"pong"}, false,
                        "USEPRERUNCOMMAND=YES\r\nPRERUNCOMMAND=launch-box [ROMNAME]\r\nDISABLEDEFAULTRUN=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\n");
    auto& started = cabinet.session->processes.started;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, (Arguments{"launch-box", "pong"}));
    EXPECT_TRUE(cabinet.Front().Game().Running());
    cabinet.Run("at 300 exit 0\n");
    EXPECT_FALSE(cabinet.Front().Game().InProgress());
}

TEST(LauncherTest, AGameThatNeverComesIsGivenUpAfterTheLoadingDelayButStillReaped) {
    MenuCabinet cabinet({"pong"}, true, "LOADSLEEP=0\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\nat 30000 shot loading\n");
    ASSERT_TRUE(cabinet.Front().Game().Running());
    const ProcessHandle game = *cabinet.Front().Game().Process();
    EXPECT_EQ(cabinet.Pixel(5, 5), 0); // the loading screen, not the menu

    // After 38 s the warning is drawn on a yellow band at y 100.
    cabinet.Run("at 39000 shot warning\n");
    EXPECT_TRUE(cabinet.Front().Game().Running());
    EXPECT_TRUE(YellowBandAt100(cabinet));

    cabinet.Run("at 42000 shot menu\n");
    EXPECT_FALSE(cabinet.Front().Game().InProgress());
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour);
    auto& processes = cabinet.session->processes;
    EXPECT_TRUE(processes.IsRunning(game)); // not killed: it may still come up
    processes.End(game, 0);
    cabinet.session->RunFor(100);
    EXPECT_EQ(cabinet.Front().Game().ReapAbandoned(), 0u); // reaped by the main thread's pass
    cabinet.Run("at 42500 key 49\n");
    EXPECT_EQ(processes.started.size(), 2u);
}

TEST(LauncherTest, TheLoadingScreenSaysWhenItsPictureIsMissing) {
    MenuCabinet cabinet({"pong"}, false, "LOADINGSCREEN=layouts\\missing.png\r\nLOADSLEEP=0\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\nat 300 shot loading\n");
    EXPECT_TRUE(YellowBandAt100(cabinet));

    MenuCabinet picture({"pong"}, false, "LOADINGSCREEN=layouts\\loading.png\r\nLOADSLEEP=0\r\n");
    picture.WritePicture("layouts\\loading.png", 64, 48, Rgb565(0, 255, 255));
    ASSERT_TRUE(picture.Start());
    picture.Run("at 100 key 49\nat 300 shot loading\n");
    EXPECT_EQ(picture.Pixel(5, 5), Rgb565(0, 255, 255));
    EXPECT_EQ(picture.Pixel(630, 470), Rgb565(0, 255, 255)); // stretched over the screen
}

TEST(LauncherTest, TheRunKeyOnAnEmptyListStartsNothingAndSaysSo) {
    MenuCabinet cabinet({}, false);
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\n");
    EXPECT_TRUE(cabinet.session->processes.started.empty());
    EXPECT_TRUE(Logged(cabinet, texts::kNoGameToRun));
}

TEST(LauncherTest, TheReturnWritesThePositionAndComesBackOnTheSameEntry) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 40\nat 150 key 40\nat 200 key 49\nat 300 focus lost\nat 900 exit 0\nat 1000 shot back\n");
    auto memory = cabinet.files.Read("Quelix.cfg.mem", 100);
    ASSERT_TRUE(memory.bytes.has_value());
    EXPECT_EQ(memory.bytes->size(), kPositionMemorySize);
    const StoredPosition stored = DecodePositionMemory(*memory.bytes);
    EXPECT_EQ(stored.top + static_cast<int64_t>(stored.cursor), 2);
    EXPECT_EQ(cabinet.Front().GetHooks().navigation->SelectedIndex(), 2u);
    EXPECT_NE(cabinet.Pixel(testing::BarProbeX(), testing::RowTop(2) + 10), testing::kBackgroundColour);
    EXPECT_EQ(cabinet.Pixel(testing::BarProbeX(), testing::RowTop(0) + 10), testing::kBackgroundColour);
    EXPECT_FALSE(cabinet.Front().Game().InProgress());
}

TEST(LauncherTest, PerGameCommandLinesReplaceTheEmulator) {
    MenuCabinet cabinet({"pong"}, false, "pong=\"/opt/other emu/run\" --fast \"a b\"\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 key 49\n");
    auto& started = cabinet.session->processes.started;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, (Arguments{"/opt/other emu/run", "--fast", "a b"}));
    EXPECT_TRUE(cabinet.Front().Game().Running());
}

TEST(LauncherTest, CustomCommandsRunTheirTemplateWithTheSelectedRom) {
    MenuCabinet cabinet({"pong"}, false,
                        "USECUSTOM2COMMAND=YES\r\nCUSTOM2COMMAND=viewer [ROMNAME].[ROMEXT]\r\n"
                        "WAITFORENDCUSTOM2COMMAND=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.subsystems.launcher.RunCustomCommand(1, "pong", "zip"); // not enabled
    cabinet.subsystems.launcher.RunCustomCommand(2, "pong", "zip");
    auto& started = cabinet.session->processes.started;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, (Arguments{"viewer", "pong.zip"}));
    EXPECT_FALSE(cabinet.Front().Game().InProgress()); // a command is no game
}

} // namespace
} // namespace quelix
