#include "tools/hardware/core/generation.h"

#include "platform/disk_file_system.h"
#include "tools/hardware/core/hardware_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace quelix::hardware {
namespace {

namespace fs = std::filesystem;

class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "quelix-hw-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void Put(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Player 1's buttons 1 and 2, its joystick up and left, and the first coin; player 2's up on board 2.
HardwareMap SmallMap() {
    HardwareMap map;
    map.lines = {{1, 1, "PLAYER 1 BUTTON 1", 48, 2}, {1, 2, "PLAYER 1 BUTTON 2", 30, 2},
                 {1, 3, "PLAYER 1 JOYUP", 48, 2},    {1, 4, "PLAYER 1 JOYLEFT", 49, 2},
                 {1, 5, "PLAYER 1 COIN", 48, 2},     {2, 7, "PLAYER 2 JOYUP", 48, 2},
                 {1, 6, "PLAYER 1 JOYRIGHT", 48, 2}};
    return map;
}

constexpr char kListing[] = R"(<?xml version="1.0"?>
<mame build="test">
	<machine name="joust"><input players="2" coins="1"><control type="joy" player="1" buttons="1" ways="2"/></input></machine>
	<machine name="../escape"><input players="1" coins="1" buttons="1"/></machine>
	<machine name="bad"><input players="two" coins="1"/></machine>
	<machine name="device" isdevice="yes"/>
	<game name="qbert"><input players="2" control="joy4way" buttons="0" coins="2"/></game>
	<machine name="dot."><input players="1" coins="0"/></machine>
</mame>
)";

TEST(LightingGeneration, WritesEveryGameSkipsUnsafeNamesAndBadNumbersAndSaysSo) {
    Scratch scratch;
    Put(scratch / "QuelixMame.Xml", kListing);
    fs::create_directory(scratch / "leds");
    const auto report = GenerateLighting((scratch / "QuelixMame.Xml").string(), (scratch / "leds").string(),
                                         SmallMap(), {});
    ASSERT_TRUE(report.Completed()) << report.writeError << DescribeListingOutcome(report.listing, "listing");
    EXPECT_EQ(report.games, (std::vector<std::string>{"joust", "qbert", "dot."}));
    EXPECT_EQ(report.written, 3u);
    EXPECT_EQ(report.unsafeNames, std::vector<std::string>{"../escape"});
    EXPECT_EQ(report.badNumbers, std::vector<std::string>{"bad"});
    EXPECT_EQ(Get(scratch / "leds" / "joust.led"),
              "PLAYER 1 COIN/PB:1,5;48\r\nPLAYER 1 COIN/SB:1,5\r\n"
              "PLAYER 1 BUTTON 1/PB:1,1;48\r\nPLAYER 1 BUTTON 1/SB:1,1\r\n"
              "PLAYER 1 JOYLEFT/PB:1,4;49\r\nPLAYER 1 JOYLEFT/SB:1,4\r\n"
              "PLAYER 1 JOYRIGHT/PB:1,6;48\r\nPLAYER 1 JOYRIGHT/SB:1,6\r\n");
    EXPECT_EQ(Get(scratch / "leds" / "qbert.led"),
              "PLAYER 1 COIN/PB:1,5;48\r\nPLAYER 1 COIN/SB:1,5\r\n"
              "PLAYER 1 JOYUP/PB:1,3;48\r\nPLAYER 1 JOYUP/SB:1,3\r\n"
              "PLAYER 1 JOYLEFT/PB:1,4;49\r\nPLAYER 1 JOYLEFT/SB:1,4\r\n"
              "PLAYER 1 JOYRIGHT/PB:1,6;48\r\nPLAYER 1 JOYRIGHT/SB:1,6\r\n"
              "PLAYER 2 JOYUP/PB:2,7;48\r\nPLAYER 2 JOYUP/SB:2,7\r\n");
    EXPECT_EQ(Get(scratch / "leds" / "dot..led"), "") << "a game with nothing wired gets an empty file";
    EXPECT_FALSE(fs::exists(scratch / "escape.led"));
    for (const auto& entry : fs::directory_iterator(scratch / "leds"))
        EXPECT_EQ(entry.path().extension(), ".led") << "no temporary file is left: " << entry.path();

    const std::string summary = GenerationSummary(report.unsafeNames, report.badNumbers);
    EXPECT_EQ(summary.rfind(hardware_texts::kAllDone, 0), 0u);
    EXPECT_NE(summary.find(std::string(hardware_texts::kSkippedNames) + "1 (../escape)"), std::string::npos);
    EXPECT_NE(summary.find(std::string(hardware_texts::kSkippedNumbers) + "1 (bad)"), std::string::npos);
}

TEST(LightingGeneration, NewRomsOnlyKeepsExistingFilesUnderAnyCase) {
    Scratch scratch;
    Put(scratch / "QuelixMame.Xml", kListing);
    fs::create_directory(scratch / "leds");
    Put(scratch / "leds" / "JOUST.LED", "kept");
    const auto listing = (scratch / "QuelixMame.Xml").string();
    const auto leds = (scratch / "leds").string();
    auto report = GenerateLighting(listing, leds, SmallMap(), {.newRomsOnly = true});
    EXPECT_EQ(report.kept, 1u);
    EXPECT_EQ(Get(scratch / "leds" / "JOUST.LED"), "kept");
    EXPECT_FALSE(fs::exists(scratch / "leds" / "joust.led"));
    report = GenerateLighting(listing, leds, SmallMap(), {});
    EXPECT_NE(Get(scratch / "leds" / "JOUST.LED"), "kept") << "rewritten in its own spelling";
    EXPECT_FALSE(fs::exists(scratch / "leds" / "joust.led"));
}

TEST(LightingGeneration, StopsAtTheFirstFileThatCannotBeWrittenAndLeavesNoHalfFile) {
    Scratch scratch;
    Put(scratch / "QuelixMame.Xml", kListing);
    fs::create_directory(scratch / "leds");
    fs::create_directory(scratch / "leds" / "qbert.led"); // a folder in the way
    const auto report = GenerateLighting((scratch / "QuelixMame.Xml").string(), (scratch / "leds").string(),
                                         SmallMap(), {});
    EXPECT_FALSE(report.Completed());
    EXPECT_NE(report.writeError.find("qbert.led could not be written"), std::string::npos) << report.writeError;
    EXPECT_EQ(report.written, 1u);
    EXPECT_TRUE(fs::exists(scratch / "leds" / "joust.led"));
    EXPECT_FALSE(fs::exists(scratch / "leds" / "dot..led")) << "nothing after the failure";
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch / "leds"))
        ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file is left";

    const auto missing = GenerateLighting((scratch / "QuelixMame.Xml").string(), (scratch / "nowhere").string(),
                                          SmallMap(), {});
    EXPECT_FALSE(missing.writeError.empty());
}

TEST(LightingGeneration, ATruncatedListingKeepsTheFilesWrittenBeforeIt) {
    Scratch scratch;
    std::string text = kListing;
    text.resize(text.find("<game name=\"qbert\"") + 12);
    Put(scratch / "QuelixMame.Xml", text);
    fs::create_directory(scratch / "leds");
    const auto report = GenerateLighting((scratch / "QuelixMame.Xml").string(), (scratch / "leds").string(),
                                         SmallMap(), {});
    EXPECT_EQ(report.listing.error, ListingError::Truncated);
    EXPECT_TRUE(fs::exists(scratch / "leds" / "joust.led"));
}

TEST(LightingGeneration, CancelStopsReading) {
    Scratch scratch;
    Put(scratch / "QuelixMame.Xml", kListing);
    fs::create_directory(scratch / "leds");
    const auto report = GenerateLighting((scratch / "QuelixMame.Xml").string(), (scratch / "leds").string(),
                                         SmallMap(), {}, [](uint64_t, uint64_t) { return false; });
    EXPECT_EQ(report.listing.error, ListingError::Cancelled);
}

TEST(GpWizGeneration, GivesEachControlTypeItsMode) {
    struct Case {
        const char* type;
        int happ, williams;
    } cases[] = {{"", 3, 13},         {"trackball", 1, 11},   {"joy4way", 4, 14},  {"stick", 4, 14},
                 {"joy2way", 6, 16},  {"doublejoy2way", 6, 16}, {"vjoy2way", 7, 17}, {"joy8way", 3, 13},
                 {"dial", 3, 13},     {"2", 3, 13},           {"lightgun", 1, 11}, {"pedal", 1, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(GpWizMode(c.type, 0), c.happ);
        EXPECT_EQ(GpWizMode(c.type, 10), c.williams);
    }
}

TEST(GpWizGeneration, PairsEachGameWithItsOwnControls) {
    Scratch scratch;
    // Games with none or several control elements must not shift modes onto their neighbours.
    Put(scratch / "QuelixMame.Xml", R"(<mame>
<machine name="none"><input players="1" coins="1"/></machine>
<machine name="two"><input players="2" coins="1"><control type="trackball" player="1"/><control type="joy" player="2" ways="4"/></input></machine>
<machine name="four"><input players="1" coins="1"><control type="joy" player="1" ways="4"/></input></machine>
</mame>)");
    const auto generation = GenerateGpWiz((scratch / "QuelixMame.Xml").string(), 10);
    ASSERT_TRUE(generation.listing.Ok());
    EXPECT_EQ(generation.lines, (std::vector<std::string>{"none=13", "two=11", "four=14"}));
}

// The real emulator's listing, made now: a handful of machines that need no ROMs.
TEST(RealEmulatorListing, GeneratesLightingAndModesFromMameListxml) {
    const char* mame = "/usr/games/mame";
    if (::access(mame, X_OK) != 0)
        GTEST_SKIP() << "Debian's mame is not installed at /usr/games/mame: the real-listing test is skipped";
    Scratch scratch;
    fs::create_directory(scratch / "home");
    fs::create_directory(scratch / "leds");
    const std::string listing = (scratch / "QuelixMame.Xml").string();
    const std::string home = "HOME=" + (scratch / "home").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::putenv(const_cast<char*>(home.c_str()));
        if (!::freopen(listing.c_str(), "w", stdout))
            ::_exit(126);
        ::execl(mame, mame, "-listxml", "pong", "breakout", "rebound", "pongd", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "mame -listxml failed";

    HardwareMap map;
    map.lines = {{1, 1, "PLAYER 1 JOYLEFT", 48, 2}, {1, 2, "PLAYER 1 JOYRIGHT", 40, 2},
                 {1, 3, "PLAYER 2 JOYLEFT", 48, 2}, {1, 4, "PLAYER 1 COIN", 48, 2}};
    const auto report = GenerateLighting(listing, (scratch / "leds").string(), map, {});
    ASSERT_TRUE(report.Completed()) << DescribeListingOutcome(report.listing, listing) << report.writeError;
    EXPECT_GE(report.listing.games, 4u);
    for (const char* game : {"pong", "breakout", "rebound", "pongd"})
        EXPECT_TRUE(fs::exists(scratch / "leds" / (std::string(game) + ".led"))) << game;
    // Pong has two paddles and one coin: the coin and both players' left and right.
    EXPECT_EQ(Get(scratch / "leds" / "pong.led"),
              "PLAYER 1 COIN/PB:1,4;48\r\nPLAYER 1 COIN/SB:1,4\r\n"
              "PLAYER 1 JOYLEFT/PB:1,1;48\r\nPLAYER 1 JOYLEFT/SB:1,1\r\n"
              "PLAYER 1 JOYRIGHT/PB:1,2;40\r\nPLAYER 1 JOYRIGHT/SB:1,2\r\n"
              "PLAYER 2 JOYLEFT/PB:1,3;48\r\nPLAYER 2 JOYLEFT/SB:1,3\r\n");

    const auto modes = GenerateGpWiz(listing, 0);
    ASSERT_TRUE(modes.listing.Ok());
    EXPECT_NE(std::find(modes.lines.begin(), modes.lines.end(), "pong=1"), modes.lines.end())
        << "a paddle game is raw 49";
}

} // namespace
} // namespace quelix::hardware
