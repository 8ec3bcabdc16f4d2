// Whole menu frames of a cabinet whose skin is of the old fixed-element kind, drawn by the real
// subsystems through the test driver with a pinned font and compared pixel for pixel with frames kept
// in golden/ (QUELIX_UPDATE_GOLDEN=1 writes them again; look at them before committing them). The skin
// is built here from pictures of our own, so nothing but the code under test decides the frame.
#include "frontend/app/standard_subsystems.h"
#include "frontend/app/test_driver.h"
#include "support/golden_frames.h"
#include "frontend/display/legacy/legacy_texts.h"
#include "platform/memory_file_system.h"
#include "platform/png_writer.h"
#include "platform/sdl/sdl_picture_decoder.h"
#include "platform/sdl/sdl_text_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quelix {
namespace {

std::string Png(const std::vector<uint16_t>& pixels, int width, int height) {
    return EncodePng565(pixels.data(), width, height, width);
}
std::string Striped(int width, int height, uint16_t a, uint16_t b, int stripe) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = ((x / stripe + y / stripe) % 2) ? a : b;
    return Png(pixels, width, height);
}
std::string Solid(int width, int height, uint16_t colour) {
    return Png(std::vector<uint16_t>(static_cast<size_t>(width) * height, colour), width, height);
}
// A gradient with windows of the layout's key colour, where the elements under it show.
std::string BackgroundWithWindows(uint16_t key) {
    const int width = 640, height = 480;
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool window = (x >= 351 && x < 603 && y >= 34 && y < 169) || // the snapshot
                                (x >= 351 && x < 603 && y >= 200 && y < 260);  // the marquee
            pixels[static_cast<size_t>(y) * width + x] = window ? key : Rgb565(x * 64 / width, 16 + y * 80 / height, 96);
        }
    return Png(pixels, width, height);
}

// TRANSPARENT_COLOR 16711935 (0xFF00FF) keys out yellow, not magenta: skins were tuned on that.
constexpr uint16_t kKeyedYellow = Rgb565(255, 255, 0);

struct LegacyCabinet : GoldenCabinetBase {
    explicit LegacyCabinet(const std::string& layoutExtra = "") {
        const DriverOptions options = Options();
        files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
        files.AddFile("Quelix.cfg", "CONFIGNAME=Legacy\r\nROMDIR=roms\r\nROMEXTENSION=zip\r\n"
                                    "SNAPDIR=snap\r\nMARQUEEDIR=marquee\r\nSNAPEXTENSION=png\r\n"
                                    "TEMPLATEDIR=layouts\\Old\r\nMETADATADIR=metadata\r\n"
                                    "MAMEEXE=/usr/games/mame -skip_gameinfo\r\nSORTED=NO\r\nSORTED2=YES\r\n"
                                    "DYNALIST=NO\r\nRESOLUTIONX=640\r\nRESOLUTIONY=480\r\n"
                                    "WINDOWMODE=YES\r\nWINDOWWIDTH=640\r\nWINDOWHEIGHT=480\r\n"
                                    "SCREENSAVER=NO\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\n"
                                    "PASSWORDENABLED=NO\r\nTEXTALIGN=CENTER\r\nFONTHEIGHTDIVISOR=1\r\n"
                                    "FONTRATIO=3\r\nMARQUEELISTSPACE=4\r\n");
        files.AddFile("/usr/games/mame", "");
        files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\nESCAPE=27\r\n");
        const char* games[][2] = {{"breakout", "Breakout (1976)"}, {"pong", "Pong (Atari, 1972)"},
                                  {"pongd", "Pong Doubles"}, {"rebound", "Rebound"}};
        std::string titles;
        for (const auto& game : games) {
            files.AddFile(std::string("roms\\") + game[0] + ".zip", "");
            titles += std::string(game[0]) + " \"" + game[1] + "\"\r\n";
        }
        files.AddFile("metadata\\FullList.txt", titles);
        files.AddFile("snap\\pong.png", Striped(160, 90, Rgb565(255, 200, 0), Rgb565(200, 40, 0), 10));
        files.AddFile("marquee\\pong.png", Striped(120, 30, Rgb565(0, 200, 255), Rgb565(0, 0, 160), 15));
        files.AddFile("marquee\\rebound.png", Striped(120, 30, Rgb565(255, 255, 255), Rgb565(0, 120, 0), 6));
        const std::string folder = "layouts\\Old\\";
        files.AddFolder("layouts\\Old");
        files.AddFile(folder + "Layout.png", BackgroundWithWindows(kKeyedYellow));
        files.AddFile(folder + "Selection.png", Solid(40, 10, Rgb565(220, 0, 60)));
        files.AddFile(folder + "ListSelection.png", Solid(40, 10, Rgb565(220, 0, 60)));
        files.AddFile(folder + "ListBkGround.png", Striped(60, 60, Rgb565(0, 0, 80), Rgb565(0, 0, 40), 20));
        files.AddFile(folder + "MissingSnapShot.png", Solid(64, 48, Rgb565(0, 160, 0)));
        files.AddFile(folder + "MissingMarquee.png", Solid(64, 16, Rgb565(90, 90, 90)));
        // Magenta stays (the key is yellow).
        files.AddFile(folder + "Custom3.png", Striped(24, 24, kKeyedYellow, Rgb565(255, 0, 255), 6));
        files.AddFile(folder + "Layout.cfg",
                      "RESOLUTIONX=640\r\nRESOLUTIONY=480\r\nTRANSPARENT_COLOR=16711935\r\n"
                      "LAYOUT_FOREGROUND=YES\r\nLAYOUT_LAYER=1\r\n"
                      "SNAP_LAYER=0\r\nMARQUEE_VISIBLE=YES\r\nMARQUEE_TOP=200\r\nMARQUEE_LEFT=351\r\n"
                      "MARQUEE_WIDTH=252\r\nMARQUEE_HEIGHT=60\r\nMARQUEE_LAYER=0\r\n"
                      "LISTTXT_VISIBLE=YES\r\nLISTTXT_TOP=40\r\nLISTTXT_LEFT=20\r\nLISTTXT_WIDTH=300\r\n"
                      "LISTTXT_HEIGHT=240\r\nLISTTXT_NBITEMS=8\r\nLISTTXT_LAYER=2\r\nLISTTXT_ALPHA=200\r\n"
                      "LISTTXT_SELECTION_ALPHA=160\r\nLISTTXT_FONT_COLOR=16777215\r\n"
                      "LIST_TOP=300\r\nLIST_LEFT=20\r\nLIST_WIDTH=300\r\nLIST_HEIGHT=160\r\nLIST_NBITEMS=4\r\n"
                      "LIST_LAYER=2\r\nLIST_ALPHA=220\r\nLIST_SELECTION_ALPHA=96\r\n"
                      "INFO_TOP=400\r\nINFO_LEFT=351\r\nINFO_WIDTH=252\r\nINFO_HEIGHT=60\r\n"
                      "INFO_FONT_SIZEX=8\r\nINFO_FONT_SIZEY=20\r\nINFO_FONT_COLOR=65535\r\nINFO_LAYER=3\r\n"
                      "CUSTOM3_VISIBLE=YES\r\nCUSTOM3_TOP=300\r\nCUSTOM3_LEFT=560\r\nCUSTOM3_WIDTH=48\r\n"
                      "CUSTOM3_HEIGHT=48\r\nCUSTOM3_LAYER=3\r\n" +
                          layoutExtra);
        session = std::make_unique<DriverSession>(files, options);
    }
};

TEST(LegacyGoldenFrameTest, EveryElementUprightOnAGameWithPictures) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    LegacyCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    // pong: its snapshot and marquee through the background's keyed windows; the text list and the
    // picture list (rebound has a marquee, the others the missing one), the info text in yellow.
    cabinet.Run("at 200 key 40\nat 400 shot pong\nend 500\n");
    cabinet.ExpectGolden("legacy_pong");
    EXPECT_TRUE(cabinet.session->messages.messages.empty());
}

TEST(LegacyGoldenFrameTest, TurnedTextListsAndInfoText) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    for (const int orientation : {2, 3}) {
        LegacyCabinet cabinet("ORIENTATION=" + std::to_string(orientation) + "\r\n");
        ASSERT_TRUE(cabinet.session->Start());
        cabinet.Run("at 200 key 40\nat 400 shot turned\nend 500\n");
        cabinet.ExpectGolden("legacy_pong_orientation" + std::to_string(orientation));
    }
}

TEST(LegacyGoldenFrameTest, TheBackgroundUnderEverythingWhenNotInTheForeground) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    LegacyCabinet cabinet("LAYOUT_FOREGROUND=NO\r\n");
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 200 shot first\nend 300\n");
    cabinet.ExpectGolden("legacy_first_background_under");
}

TEST(LegacyGoldenFrameTest, AMissingPictureStopsTheActivationWithOneMessage) {
    LegacyCabinet cabinet("SNAP_VISIBLE=YES\r\nCUSTOM4_VISIBLE=YES\r\n");
    ASSERT_TRUE(cabinet.files.Remove("layouts\\Old\\Selection.png"));
    EXPECT_FALSE(cabinet.session->Start());
    ASSERT_EQ(cabinet.session->messages.messages.size(), 1u);
    EXPECT_EQ(cabinet.session->messages.messages[0].text, "layouts\\Old\\Selection.png does not exist.\r\n"
                                                 "layouts\\Old\\Custom4.png does not exist.\r\n" +
                                                     std::string(legacy_texts::kCheckFooter));
}

} // namespace
} // namespace quelix
