// Launching: the emulator's argument list, what a launch leaves in the front end, failures, and a
// real run of the emulator where it is installed.
#include "frontend/app/basic_launcher.h"
#include "platform/disk_file_system.h"
#include "platform/process.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(BasicLauncherTest, TheArgumentListNamesTheEmulatorTheRomAndForMameTheRomFolder) {
    struct Case {
        const char* mameExe;
        const char* romDir;
        std::vector<std::string> expected;
        const char* folder;
    } cases[] = {
        {"/usr/games/mame",
         "roms\\",
         {"/usr/games/mame", "pong", "-rompath", "roms", "-skip_gameinfo"},
         "/usr/games"},
        {"mame", "C:\\Mame\\ROMS\\", {"mame", "pong", "-rompath", "C:\\Mame\\ROMS", "-skip_gameinfo"}, ""},
        {"C:\\Emu\\MAME64.EXE",
         "roms\\",
         {"C:\\Emu\\MAME64.EXE", "pong", "-rompath", "roms", "-skip_gameinfo"},
         "C:\\Emu"},
        {"emulators\\fceux", "roms\\", {"emulators\\fceux", "pong"}, "emulators"},
        {"", "roms\\", {}, ""},
    };
    MemoryFileSystem files; // gives paths back as they are written
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mameExe);
        FrontEndConfig config;
        config.MAMEEXE = c.mameExe;
        config.ROMDIR = c.romDir;
        EXPECT_EQ(EmulatorArguments(config, files, "pong"), c.expected);
        EXPECT_EQ(EmulatorFolder(config, files), c.folder);
    }
}

TEST(BasicLauncherTest, TheLoggedCommandLineQuotesArgumentsWithSpaces) {
    EXPECT_EQ(CommandLineText({"/opt/my emu/mame", "pong", "-rompath", "/home/a b/roms", ""}),
              "\"/opt/my emu/mame\" pong -rompath \"/home/a b/roms\" \"\"");
}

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
    ASSERT_TRUE(frontEnd.GameProcess().has_value());
    EXPECT_TRUE(frontEnd.Flags().gameRunning);
    EXPECT_TRUE(frontEnd.DemoTimerSet());
    EXPECT_NE(cabinet.session->log.Text().find("/usr/games/mame rebound -rompath roms -skip_gameinfo\r\n"),
              std::string::npos);

    // The game ends and the front end has the screen back: the menu again, ready for the next game.
    cabinet.Run("at 500 exit 0\nat 600 focus gained\nat 700 key 49\n");
    EXPECT_FALSE(frontEnd.DemoTimerSet());
    EXPECT_EQ(cabinet.session->processes.started.size(), 2u);
    EXPECT_FALSE(cabinet.Front().GetHooks().launch->ReturnFromGame());
}

TEST(BasicLauncherTest, AFailedStartIsLoggedAndLeavesTheMenu) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.session->processes.FailStarts(true);
    cabinet.Run("at 100 key 49\nat 200 shot menu\n");
    EXPECT_FALSE(cabinet.Front().Flags().gameRunning);
    EXPECT_FALSE(cabinet.Front().GameProcess().has_value());
    EXPECT_NE(cabinet.session->log.Text().find("Error running game\r\n"), std::string::npos);
    EXPECT_EQ(cabinet.Pixel(5, 5), testing::kBackgroundColour); // still the menu

    MenuCabinet noEmulator({"pong"}, false, "MAMEEXE=\r\n");
    ASSERT_TRUE(noEmulator.Start());
    noEmulator.subsystems.launcher.LaunchGame("pong", false);
    EXPECT_TRUE(noEmulator.session->processes.started.empty());
    EXPECT_FALSE(noEmulator.Front().Flags().gameRunning);
}

// The real emulator: MAME runs "pong" without any rom file, for two seconds, with nothing shown.
TEST(BasicLauncherTest, MameRunsTheGameFromTheArgumentList) {
    if (access("/usr/games/mame", X_OK) != 0)
        GTEST_SKIP() << "/usr/games/mame is not installed";
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("quelix-mame-" + std::to_string(getpid()));
    fs::create_directories(scratch / "cabinet" / "roms");
    fs::create_directories(scratch / "home");

    DiskFileSystem files((scratch / "cabinet").string());
    FrontEndConfig config;
    config.MAMEEXE = "/usr/games/mame";
    config.ROMDIR = "roms\\";
    ProcessOptions options;
    options.arguments = EmulatorArguments(config, files, "pong");
    ASSERT_EQ(options.arguments.size(), 5u);
    EXPECT_EQ(options.arguments[3], (scratch / "cabinet" / "roms").string());
    options.workingFolder = EmulatorFolder(config, files);
    EXPECT_EQ(options.workingFolder, "/usr/games");
    for (const char* extra : {"-video", "none", "-sound", "none", "-seconds_to_run", "2"})
        options.arguments.push_back(extra);
    options.environment["HOME"] = (scratch / "home").string(); // it writes its settings there

    PosixProcessRunner runner;
    auto process = runner.Start(options);
    ASSERT_TRUE(process.has_value());
    WaitResult result = runner.Wait(*process, 60000);
    if (!result.ended)
        runner.Terminate(*process, 500);
    runner.Release(*process);
    fs::remove_all(scratch);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0);
}

} // namespace
} // namespace quelix
