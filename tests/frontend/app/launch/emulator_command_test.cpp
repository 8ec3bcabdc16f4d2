// The emulator's command: its argument list, its folder, the logged line, and a real run of the
// emulator where it is installed.
#include "frontend/app/launch/emulator_command.h"
#include "formats/config/front_end_config.h"
#include "platform/disk_file_system.h"
#include "platform/memory_file_system.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace quelix {
namespace {

// Each case pairs MAMEEXE and ROMDIR with the expected argument list and folder. The entries
// naming mame in either case get "-rompath" with ROMDIR's trailing backslash dropped, plus
// "-skip_gameinfo". The fceux entry gets only the program and the rom. An empty MAMEEXE gives an
// empty list. The folder is the program path up to its last "/" or "\", and empty when there is
// none.
TEST(EmulatorCommandTest, TheArgumentListNamesTheEmulatorTheRomAndForMameTheRomFolder) {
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

TEST(EmulatorCommandTest, TheLoggedCommandLineQuotesArgumentsWithSpaces) {
    EXPECT_EQ(CommandLineText({"/opt/my emu/mame", "pong", "-rompath", "/home/a b/roms", ""}),
              "\"/opt/my emu/mame\" pong -rompath \"/home/a b/roms\" \"\"");
}

// The real emulator: MAME runs "pong" without any rom file, for two seconds, with nothing shown.
TEST(EmulatorCommandTest, MameRunsTheGameFromTheArgumentList) {
    // Runs only where the emulator is executable, so machines without it skip rather than fail.
    if (access("/usr/games/mame", X_OK) != 0)
        GTEST_SKIP() << "/usr/games/mame is not installed";
    namespace fs = std::filesystem;
    // The process id keeps concurrent test runs from sharing or deleting each other's scratch
    // folder.
    const fs::path scratch = fs::temp_directory_path() / ("quelix-mame-" + std::to_string(getpid()));
    fs::create_directories(scratch / "cabinet" / "roms");
    fs::create_directories(scratch / "home");

    // Rooting the disk file system at the cabinet folder makes the relative "roms\" resolve to an
    // absolute path. The list is exe, "pong", "-rompath", folder, "-skip_gameinfo", so index 3
    // holds that path.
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
    // Appended after the built list so they reach the emulator last: no video, no sound, and a
    // two-second run.
    for (const char* extra : {"-video", "none", "-sound", "none", "-seconds_to_run", "2"})
        options.arguments.push_back(extra);
    options.environment["HOME"] = (scratch / "home").string(); // it writes its settings there

    PosixProcessRunner runner;
    auto process = runner.Start(options);
    ASSERT_TRUE(process.has_value());
    // Waits up to 60000 ms, then terminates if still alive. The process is released and the
    // scratch folder removed before the expectations, so cleanup happens even when the run fails.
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
