// The exchange file with a real program in the emulator's place: a script that copies the file out
// as it finds it and, when the test asks, writes other bytes back, as a cooperating emulator build
// does. The front end, its files and the processes are the real ones.
#include "frontend/app/credits_subsystem.h"
#include "frontend/display/layout/demo_layout.h"
#include "frontend/settings/credits_texts.h"
#include "platform/disk_file_system.h"
#include "platform/png_writer.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quelix {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

class CreditsEmulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quelix-credits-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        cabinet_ = folder_ / "cabinet";
        fs::create_directories(folder_);
        fs::copy(fs::path(QUELIX_SOURCE_DIR) / "demo", cabinet_, fs::copy_options::recursive);
        DiskFileSystem layoutFolder((cabinet_ / "layouts" / "Demo").string());
        std::string error;
        ASSERT_TRUE(WriteDemoLayout(layoutFolder, "", &error)) << error;
        for (const DemoPicture& picture : DemoLayoutPictures()) {
            std::vector<uint16_t> pixels(static_cast<size_t>(picture.width) * picture.height, Rgb565(40, 40, 40));
            ASSERT_TRUE(WritePng565((cabinet_ / "layouts" / "Demo" / std::string(picture.name)).string(),
                                    pixels.data(), picture.width, picture.height, picture.width));
        }
        // The fake emulator: copies the exchange file of its folder out, then puts back what the
        // test left in "rewrite.bin", if anything.
        fs::create_directories(cabinet_ / "emu");
        const fs::path script = cabinet_ / "emu" / "fake-emu";
        WriteText(script, "#!/bin/sh\ncp QuelixMame.xxx \"" + (folder_ / "out.bin").string() + "\"\n" +
                              "if [ -f \"" + (folder_ / "rewrite.bin").string() + "\" ]; then cp \"" +
                              (folder_ / "rewrite.bin").string() + "\" QuelixMame.xxx; fi\n");
        fs::permissions(script, fs::perms::owner_all);
        std::string config = ReadText(cabinet_ / "Quelix.cfg");
        const size_t at = config.find("MAMEEXE=");
        config.replace(at, config.find("\r\n", at) - at, "MAMEEXE=" + script.string());
        WriteText(cabinet_ / "Quelix.cfg",
                  config + "CREDITS=YES\r\nFREEPLAY=NO\r\nCREDITSDIR=credits\r\nMAMEALLOWSEXIT=YES\r\n"
                           "MAMEALLOWSCONFIG=NO\r\n");
        fs::create_directories(cabinet_ / "credits");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<DriverSession> Session() {
        files_ = std::make_unique<DiskFileSystem>(cabinet_.string());
        DriverOptions options;
        options.standardSubsystems = true;
        options.realProcesses = true;
        options.currentFolder = cabinet_.string();
        return std::make_unique<DriverSession>(*files_, options);
    }

    // Runs the selected game and the loop until the menu is back (at most 20 s of real time).
    static bool PlayOnce(DriverSession& session, uint32_t at) {
        std::string error;
        auto script = ParseDriverScript("at " + std::to_string(at) + " key 49\n", error);
        session.Run(*script);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (session.frontEnd->Game().InProgress() && std::chrono::steady_clock::now() < deadline)
            session.RunFor(50);
        session.RunFor(100);
        return !session.frontEnd->Game().InProgress();
    }

    fs::path folder_;
    fs::path cabinet_;
    std::unique_ptr<DiskFileSystem> files_;
};

TEST_F(CreditsEmulatorTest, TheEmulatorReadsTheCountAndWritesWhatIsLeft) {
    // The first game in the list has its own settings file.
    WriteText(cabinet_ / "credits" / "DEFAULT.$$$", "DELAYBEFOREINSERT=3000\r\nCLICKDELAY=0\r\nINACTIVITYTIME=10000\r\n"
                                                   "START2CREDITS=1\r\nCREDITCOINCOUNTER1=2\r\nCREDITCOINCOUNTER2=5\r\n");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    CreditsSubsystem& credits = session->standard->credits;
    credits.Counter().Set(9); // 9 + 1 = 10: the byte 0x0A, stored as 0x0D 0x0A
    // The emulator used 3 credits: 6 left, written back as 7.
    WriteText(folder_ / "rewrite.bin", std::string("\x07\x00\x00\x00", 4));
    ASSERT_TRUE(PlayOnce(*session, 100));
    EXPECT_EQ(Hex(ReadText(folder_ / "out.bin")), "0d0a000000"
                                                  "b80b0000"
                                                  "00000000"
                                                  "02000000"
                                                  "05000000"
                                                  "01000000"
                                                  "00000000"
                                                  "10270000"
                                                  "01000000"
                                                  "00000000");
    EXPECT_EQ(credits.Counter().Count(), 6);
    EXPECT_TRUE(session->log.Contains("INACTIVITYTIME=10000\r\n"));

    // An emulator that leaves the file alone: the count survives the game unchanged.
    fs::remove(folder_ / "rewrite.bin");
    ASSERT_TRUE(PlayOnce(*session, session->Elapsed() + 100));
    EXPECT_EQ(Hex(ReadText(folder_ / "out.bin")).substr(0, 8), "07000000");
    EXPECT_EQ(credits.Counter().Count(), 6);
    EXPECT_TRUE(session->log.Contains(texts::kExchangeLeftAlone));

    // An emulator that wrote 0: no credit (never -1).
    WriteText(folder_ / "rewrite.bin", std::string("\x00\x00\x00\x00", 4));
    ASSERT_TRUE(PlayOnce(*session, session->Elapsed() + 100));
    EXPECT_EQ(credits.Counter().Count(), 0);
    EXPECT_EQ(ReadText(cabinet_ / "emu" / "QuelixMame.xxx"), std::string(4, '\0'));
}

TEST_F(CreditsEmulatorTest, AFolderInTheFilesPlaceLosesNoCreditAndStartsTheGame) {
    fs::create_directories(cabinet_ / "emu" / "QuelixMame.xxx");
    auto session = Session();
    ASSERT_TRUE(session->Start());
    session->standard->credits.Counter().Set(4);
    ASSERT_TRUE(PlayOnce(*session, 100));
    EXPECT_TRUE(session->log.Contains(texts::kExchangeNotWritten));
    EXPECT_TRUE(fs::is_directory(cabinet_ / "emu" / "QuelixMame.xxx"));
    EXPECT_EQ(session->standard->credits.Counter().Count(), 4);
    // The game did start: its script ran (and found no file to copy).
    EXPECT_TRUE(session->log.Contains((cabinet_ / "emu").string()));
}

} // namespace
} // namespace quelix
