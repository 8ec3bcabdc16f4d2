// The front end starting real programs through the test driver's real-process mode: a fake emulator
// (a script that writes down its arguments and folder) for the argument forms and the failures, and
// Debian's MAME itself, from the run key to the menu back on the same entry.
#include "frontend/app/app_texts.h"
#include "frontend/app/launch/launch_texts.h"
#include "frontend/app/navigation/position_memory.h"
#include "frontend/display/layout/demo_layout.h"
#include "platform/disk_file_system.h"
#include "platform/presenter.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quelix {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The demo cabinet copied to a scratch folder, with solid pictures, and its configuration changed.
class RealProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quelix-real-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        cabinet_ = folder_ / "cabinet";
        fs::create_directories(folder_ / "home");
        fs::copy(fs::path(QUELIX_SOURCE_DIR) / "demo", cabinet_, fs::copy_options::recursive);
        // The demo hands credits to the system's emulator folder; tests write nothing outside theirs.
        std::ofstream(cabinet_ / "Quelix.cfg", std::ios::binary | std::ios::app) << "CREDITS=NO\r\n";
        DiskFileSystem layoutFolder((cabinet_ / "layouts" / "Demo").string());
        std::string error;
        ASSERT_TRUE(WriteDemoLayout(layoutFolder, "", &error)) << error;
        for (const DemoPicture& picture : DemoLayoutPictures()) {
            const uint16_t colour = picture.name == "background.png"  ? testing::kBackgroundColour
                                    : picture.name == "selection.png" ? testing::kSelectionColour
                                                                      : Rgb565(40, 40, 40);
            std::vector<uint16_t> pixels(static_cast<size_t>(picture.width) * picture.height, colour);
            ASSERT_TRUE(WritePng565((cabinet_ / "layouts" / "Demo" / std::string(picture.name)).string(),
                                    pixels.data(), picture.width, picture.height, picture.width));
        }
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Replaces the MAMEEXE line and adds lines to the configuration.
    void Configure(const std::string& mameExe, const std::string& extra = "") {
        std::string config = ReadText(cabinet_ / "Quelix.cfg");
        const size_t at = config.find("MAMEEXE=");
        const size_t end = config.find("\r\n", at);
        config.replace(at, end - at, "MAMEEXE=" + mameExe);
        WriteText(cabinet_ / "Quelix.cfg", config + extra);
    }

    // A script that writes its folder and each argument, one a line, then exits.
    fs::path WriteFakeEmulator() {
        fs::create_directories(cabinet_ / "emu");
        const fs::path script = cabinet_ / "emu" / "fake-emu";
        WriteText(script, "#!/bin/sh\npwd > \"" + (folder_ / "record.txt").string() +
                              "\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                              (folder_ / "record.txt").string() + "\"\n");
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    std::unique_ptr<DriverSession> Session() {
        files_ = std::make_unique<DiskFileSystem>(cabinet_.string());
        DriverOptions options;
        options.standardSubsystems = true;
        options.realProcesses = true;
        options.currentFolder = cabinet_.string();
        return std::make_unique<DriverSession>(*files_, options);
    }

    static void Run(DriverSession& session, const std::string& text) {
        std::string error;
        auto script = ParseDriverScript(text, error);
        ASSERT_TRUE(script) << error;
        session.Run(*script);
    }

    // Runs the loop until the game is over and the menu back, at most `seconds` of real time.
    static bool RunUntilBack(DriverSession& session, int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (session.frontEnd->Game().InProgress() && std::chrono::steady_clock::now() < deadline)
            session.RunFor(50);
        return !session.frontEnd->Game().InProgress();
    }

    // No child of this test is left, running or ended: everything started was reaped.
    static bool NoChildLeft() {
        int status = 0;
        return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
    }

    fs::path folder_;
    fs::path cabinet_;
    std::unique_ptr<DiskFileSystem> files_;
};

TEST_F(RealProcessTest, TheFakeEmulatorGetsOneArgumentPerValueInItsOwnFolder) {
    const fs::path emulator = WriteFakeEmulator();
    // A rom file whose name holds what a shell would act on.
    const std::string rom = "it's a;$(touch x) `id` -game";
    WriteText(cabinet_ / "roms" / (rom + ".zip"), "");
    Configure(emulator.string() + " -window \"two words\"", "PASSONLYROMNAME=YES\r\n");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    const auto& lists = session->standard->lists.Lists();
    const auto it = std::find(lists.gameList.begin(), lists.gameList.end(), rom);
    ASSERT_NE(it, lists.gameList.end());
    const size_t index = static_cast<size_t>(it - lists.gameList.begin());

    std::string steps;
    for (size_t i = 0; i < index; ++i)
        steps += "at " + std::to_string(100 + 50 * i) + " key 40\n";
    steps += "at " + std::to_string(100 + 50 * index) + " key 49\n";
    Run(*session, steps);
    ASSERT_TRUE(session->frontEnd->Game().InProgress() || fs::exists(folder_ / "record.txt"));
    ASSERT_TRUE(RunUntilBack(*session, 20));
    session->RunFor(100);

    EXPECT_EQ(ReadText(folder_ / "record.txt"),
              (cabinet_ / "emu").string() + "\n-window\ntwo words\n" + rom + "\n");
    EXPECT_FALSE(fs::exists(cabinet_ / "emu" / "x")); // nothing ran what the name holds
    EXPECT_EQ(session->standard->navigation.SelectedIndex(), index);
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(RealProcessTest, AnEmulatorThatCannotRunShowsTheErrorAndTheMenuGoesOn) {
    WriteText(cabinet_ / "not-a-program", "just text\n");
    fs::permissions(cabinet_ / "not-a-program", fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& emulator : {(cabinet_ / "missing" / "mame").string(),
                                        (cabinet_ / "not-a-program").string()}) {
        SCOPED_TRACE(emulator);
        Configure(emulator);
        auto session = Session();
        ASSERT_TRUE(session->Start());
        Run(*session, "at 100 key 49\nat 2500 key 40\n");
        EXPECT_TRUE(session->log.Contains(texts::kErrorRunningGame));
        EXPECT_FALSE(session->frontEnd->Game().InProgress());
        EXPECT_EQ(session->standard->navigation.SelectedIndex(), 1u); // still browsing
        EXPECT_TRUE(NoChildLeft());
    }
}

// Debian's MAME runs "pong" (no rom file needed) for two emulated seconds, without a window or sound,
// with a scratch HOME; the menu then comes back on the same entry.
TEST_F(RealProcessTest, RealMameRunsPongAndTheMenuComesBackOnTheSameEntry) {
    if (access("/usr/games/mame", X_OK) != 0)
        GTEST_SKIP() << "/usr/games/mame is not installed";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (folder_ / "home").string().c_str(), 1); // MAME writes its settings there
    Configure("/usr/games/mame -video none -sound none -seconds_to_run 2 -skip_gameinfo",
              "USEPOSTRUNCOMMAND=YES\r\nPOSTRUNCOMMAND=/usr/bin/touch [ROMDIR]post-[ROMNAME]\r\n"
              "WAITFORENDPOSTCOMMAND=YES\r\nLOADSLEEP=100\r\n");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    Run(*session, "at 100 key 40\nat 300 key 49\nat 500 shot loading\n");
    const bool started = session->frontEnd->Game().InProgress();
    const uint16_t loadingPixel = session->shots.empty() ? 1 : session->shots.back().frame.pixels[5 * 640 + 5];
    const bool back = RunUntilBack(*session, 60);
    session->RunFor(300);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");

    ASSERT_TRUE(started);
    EXPECT_EQ(loadingPixel, 0); // the loading screen, not the menu
    ASSERT_TRUE(back);
    const std::string line = "mame -video none -sound none -seconds_to_run 2 -skip_gameinfo \"" +
                             (cabinet_ / "roms" / "pong").string() + "\"\r\n/usr/games\r\n";
    EXPECT_TRUE(session->log.Contains(line)) << session->log.Text();
    EXPECT_TRUE(fs::exists(cabinet_ / "roms" / "post-pong")); // the post-run command ran

    const std::string memory = ReadText(cabinet_ / "Quelix.cfg.mem");
    ASSERT_EQ(memory.size(), kPositionMemorySize);
    const StoredPosition stored = DecodePositionMemory(memory);
    EXPECT_EQ(stored.top + static_cast<int64_t>(stored.cursor), 1);

    EXPECT_EQ(session->standard->navigation.SelectedIndex(), 1u);
    const auto* frame = session->LastFrame();
    ASSERT_NE(frame, nullptr);
    auto pixel = [&](int x, int y) { return frame->pixels[static_cast<size_t>(y) * frame->width + x]; };
    EXPECT_EQ(pixel(5, 5), testing::kBackgroundColour); // the menu frame presented again
    EXPECT_NE(pixel(testing::BarProbeX(), testing::RowTop(1) + 10), testing::kBackgroundColour);
    EXPECT_EQ(pixel(testing::BarProbeX(), testing::RowTop(0) + 10), testing::kBackgroundColour);
    EXPECT_GE(session->Raises(), 1);
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
} // namespace quelix
