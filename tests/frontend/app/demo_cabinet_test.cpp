// The demo cabinet of the repository as the program runs it: its layout written by the project's own
// writer, solid pictures in place of the drawn ones, browsed and a game started.
#include "frontend/display/layout/demo_layout.h"
#include "platform/disk_file_system.h"
#include "platform/presenter.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quelix {
namespace {

namespace fs = std::filesystem;

class DemoCabinetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quelix-demo-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        cabinet_ = folder_ / "demo";
        fs::create_directories(folder_);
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

    fs::path folder_;
    fs::path cabinet_;
};

TEST_F(DemoCabinetTest, BrowsingAndStartingAGame) {
    DiskFileSystem files(cabinet_.string());
    DriverOptions options;
    options.standardSubsystems = true;
    options.currentFolder = cabinet_.string();
    DriverSession session(files, options);
    ASSERT_TRUE(session.Start());

    const GameLists& lists = session.standard->lists.Lists();
    ASSERT_EQ(lists.displayTexts.size(), 4u);
    EXPECT_EQ(lists.displayTexts[1], "Pong (Rev E) [TTL]");

    std::string error;
    auto script = ParseDriverScript("at 100 key 40\nat 200 shot browsed\nat 300 key 49\nend 400\n", error);
    ASSERT_TRUE(script) << error;
    session.Run(*script);

    ASSERT_EQ(session.shots.size(), 1u);
    const auto& frame = session.shots[0].frame;
    auto pixel = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x]; };
    EXPECT_EQ(pixel(testing::BarProbeX(), testing::RowTop(0) + 10), testing::kBackgroundColour);
    EXPECT_NE(pixel(testing::BarProbeX(), testing::RowTop(1) + 10), testing::kBackgroundColour);

    ASSERT_EQ(session.processes.started.size(), 1u);
    const ProcessOptions& started = session.processes.started[0];
    // The demo's MAMEEXE carries MAME's option; the rom goes by its full path, as one argument.
    EXPECT_EQ(started.arguments, (std::vector<std::string>{"/usr/games/mame", "-skip_gameinfo",
                                                           (cabinet_ / "roms" / "pong").string()}));
    EXPECT_EQ(started.workingFolder, "/usr/games");
    EXPECT_TRUE(session.frontEnd->Game().Running());

    // The demo's layout script and its plug-in ran: the script counts the frames, the plug-in logs the
    // selected game and the game started.
    const std::string log = session.log.Text();
    EXPECT_NE(log.find("Demo layout script loaded for 4 games\r\n"), std::string::npos) << log;
    EXPECT_GT(session.standard->scripts.host.LayoutSlot().object->intVars[0], 0);
    EXPECT_NE(log.find("SelectedGame plug-in: SelectedGame.qlxplug loaded for Quelix.cfg\r\n"), std::string::npos);
    EXPECT_NE(log.find("SelectedGame plug-in: pong (Pong (Rev E) [TTL]), move 1\r\n"), std::string::npos);
    EXPECT_NE(log.find("SelectedGame plug-in: starting pong.zip\r\n"), std::string::npos);
}

// The demo cabinet runs with credits: its line says "Insert Coin" until a coin, in yellow at the
// bottom of the screen.
TEST_F(DemoCabinetTest, ShowsItsCreditsLine) {
    std::ofstream(cabinet_ / "Quelix.cfg", std::ios::binary | std::ios::app) << "CREDITS=YES\r\n";
    DiskFileSystem files(cabinet_.string());
    DriverOptions options;
    options.standardSubsystems = true;
    options.currentFolder = cabinet_.string();
    DriverSession session(files, options);
    ASSERT_TRUE(session.Start());
    std::string error;
    auto script = ParseDriverScript("at 100 shot none\nat 200 key 53\nat 400 shot coin\nend 500\n", error);
    ASSERT_TRUE(script) << error;
    session.Run(*script);
    EXPECT_EQ(session.standard->credits.Line().Shown(), "Credits:1");
    ASSERT_EQ(session.shots.size(), 2u);
    auto yellowInBand = [](const MemoryPresenter::Frame& frame) {
        for (int y = 460; y < 480; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.pixels[static_cast<size_t>(y) * frame.width + x] == Rgb565(255, 255, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(yellowInBand(session.shots[0].frame));
    EXPECT_TRUE(yellowInBand(session.shots[1].frame));
    EXPECT_NE(session.shots[0].frame.pixels, session.shots[1].frame.pixels);
}

// A USB pad plugged into the demo cabinet after start-up browses and starts a game.
TEST_F(DemoCabinetTest, APadPluggedInBrowsesAndStartsAGame) {
    DiskFileSystem files(cabinet_.string());
    DriverOptions options;
    options.standardSubsystems = true;
    options.currentFolder = cabinet_.string();
    DriverSession session(files, options);
    session.joystick.plugged = false;
    ASSERT_TRUE(session.Start());

    std::string error;
    auto script = ParseDriverScript("at 100 joystick plugged\nat 150 joy y 65535\nat 260 joy y 32767\n"
                                    "at 400 shot browsed\nat 500 joybutton 1 down\nat 620 joybutton 1 up\nend 700\n",
                                    error);
    ASSERT_TRUE(script) << error;
    session.Run(*script);

    ASSERT_EQ(session.shots.size(), 1u);
    const auto& frame = session.shots[0].frame;
    auto pixel = [&](int x, int y) { return frame.pixels[static_cast<size_t>(y) * frame.width + x]; };
    EXPECT_EQ(pixel(testing::BarProbeX(), testing::RowTop(0) + 10), testing::kBackgroundColour);
    EXPECT_NE(pixel(testing::BarProbeX(), testing::RowTop(1) + 10), testing::kBackgroundColour);
    ASSERT_EQ(session.processes.started.size(), 1u);
    EXPECT_EQ(session.processes.started[0].arguments.back(), (cabinet_ / "roms" / "pong").string());
}

} // namespace
} // namespace quelix
