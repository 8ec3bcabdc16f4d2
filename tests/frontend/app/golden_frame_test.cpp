// Whole menu frames of a small cabinet, drawn by the real subsystems through the test driver with a
// pinned font, compared pixel for pixel with frames kept in golden/. A frame that differs is written
// beside the build ("<name>.actual.png") to look at; QUELIX_UPDATE_GOLDEN=1 writes the kept frames
// again (look at them before committing them).
#include "formats/layout/layout_writer.h"
#include "frontend/app/standard_subsystems.h"
#include "frontend/app/test_driver.h"
#include "support/golden_frames.h"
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

// Pictures made here, so that nothing but the code under test decides the frame.
std::string Striped(int width, int height, uint16_t a, uint16_t b, int stripe) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = ((x / stripe + y / stripe) % 2) ? a : b;
    return EncodePng565(pixels.data(), width, height, width);
}
std::string Gradient(int width, int height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = Rgb565(x * 64 / width, 16 + y * 80 / height, 96);
    return EncodePng565(pixels.data(), width, height, width);
}
std::string Solid(int width, int height, uint16_t colour) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, colour);
    return EncodePng565(pixels.data(), width, height, width);
}

struct GoldenCabinet : GoldenCabinetBase {
    explicit GoldenCabinet(const std::string& extraConfig = "") {
        const DriverOptions options = Options();
        files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
        files.AddFile("Quelix.cfg", "CONFIGNAME=Golden\r\nROMDIR=roms\r\nROMEXTENSION=zip\r\n"
                                    "SNAPDIR=snap\r\nMARQUEEDIR=marquee\r\nSNAPEXTENSION=png\r\n"
                                    "TEMPLATEDIR=layouts\\Golden\r\nMETADATADIR=metadata\r\n"
                                    "MAMEEXE=/usr/games/mame\r\nSORTED=NO\r\nSORTED2=YES\r\nDYNALIST=NO\r\n"
                                    "RESOLUTIONX=640\r\nRESOLUTIONY=480\r\n"
                                    "WINDOWMODE=YES\r\nWINDOWWIDTH=640\r\nWINDOWHEIGHT=480\r\n"
                                    "SCREENSAVER=NO\r\nSOUNDENABLED=NO\r\nMUSICENABLED=NO\r\n"
                                    "PASSWORDENABLED=NO\r\nKEEPRATIO=YES\r\n"
                                    "USESMARTTEXT=YES\r\nUSESMARTTEXTCOLOR=YES\r\nSMARTTEXTFONTCOLOR=65535\r\n"
                                    "SMARTTEXTFONTOFFSET=5\r\n" +
                                        extraConfig);
        files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\nESCAPE=27\r\n");
        const char* games[][2] = {{"breakout", "Breakout (1976)"}, {"pong", "Pong (Atari, 1972)"},
                                  {"pongd", "Pong Doubles"}, {"rebound", "Rebound"}};
        std::string titles;
        for (const auto& game : games) {
            files.AddFile(std::string("roms\\") + game[0] + ".zip", "");
            titles += std::string(game[0]) + " \"" + game[1] + "\"\r\n";
        }
        files.AddFile("metadata\\FullList.txt", titles);
        // pongd is a clone of pong and has no marquee of its own.
        files.AddFile("metadata\\clonelist.txt", "pongd \"pong\"\r\n");
        files.AddFile("snap\\pong.png", Striped(160, 90, Rgb565(255, 200, 0), Rgb565(200, 40, 0), 10));
        files.AddFile("marquee\\pong.png", Striped(120, 30, Rgb565(0, 200, 255), Rgb565(0, 0, 160), 15));
        files.AddFolder("layouts\\Golden");
        const std::string folder = "layouts\\Golden\\";
        files.AddFile(folder + "background.png", Gradient(640, 480));
        files.AddFile(folder + "bar.png", Solid(300, 26, Rgb565(220, 0, 60)));
        files.AddFile(folder + "snap.png", Solid(64, 48, Rgb565(0, 160, 0)));
        files.AddFile(folder + "marquee.png", Solid(64, 16, Rgb565(90, 90, 90)));
        files.AddFile(folder + "star.png", Striped(24, 24, Rgb565(255, 255, 255), Rgb565(255, 0, 255), 6));
        files.AddFile(folder + "notfirst.png", Solid(40, 40, Rgb565(255, 128, 0)));
        files.AddFile(folder + "star.trj", "20,300,24,24,0;\r\n60,320,32,32,0;\r\n100,340,40,40,0;\r\n"
                                           "140,360,48,48,0;\r\n");

        LayoutSource source = DefaultLayoutSource();
        for (LayoutRecord& object : source.objects)
            object.visible = 0;
        auto place = [&](int kind, int left, int top, int width, int height, const std::string& picture,
                         int layer) -> LayoutRecord& {
            LayoutRecord& object = source.objects[kind];
            object.visible = -1;
            object.left = left;
            object.top = top;
            object.width = width;
            object.height = height;
            object.imagefilename = picture;
            object.layer = layer;
            return object;
        };
        place(kKindLayout, 0, 0, 640, 480, "background.png", 0);
        LayoutRecord& list = place(kKindListTxt, 20, 40, 300, 26, "", 1);
        list.nbitems = 8;
        list.font_sizey = 22;
        list.offset = 4;
        list.font_color = 0xFFFFFF;
        list.fontname = "Arial";
        list.selectionfilename = "bar.png";
        list.alphaselection = 160;
        list.textalign = "LEFT";
        place(kKindSnap, 340, 40, 280, 210, "snap.png", 1);
        place(kKindMarquee, 340, 260, 280, 60, "marquee.png", 1);
        LayoutRecord& star = place(kKindImage1, 20, 300, 24, 24, "star.png", 2);
        star.alpha = 128;
        star.usetrajectory = -1;
        star.trajectoryfile = "star.trj";
        star.trajectorydelay = 100000;
        star.trajectoryreplication = 2;
        star.trajectoryreplicationindex = 1;
        place(kKindCustom0, 560, 420, 40, 40, "notfirst.png", 2).displayevent = 7;
        LayoutRecord& reflection = place(kKindReflection1, 340, 330, 280, 110, "", 3);
        reflection.srcleft = 340;
        reflection.srctop = 40;
        reflection.srcwidth = 280;
        reflection.srcheight = 210;
        reflection.flipped = -1;
        reflection.alpha = 96;
        std::string error;
        EXPECT_TRUE(WriteLayoutFile(files, folder + "Layout.cfg", source, &error)) << error;
        session = std::make_unique<DriverSession>(files, options);
    }
};

TEST(GoldenFrameTest, TheMenuAtItsFirstEntry) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    GoldenCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 200 shot first\nend 300\n");
    // The first entry: the object shown unless at the first entry is hidden; breakout has no
    // pictures, so the zones show their own.
    cabinet.ExpectGolden("menu_first_entry");
}

TEST(GoldenFrameTest, TheMenuOnAGameWithPicturesAndOnItsClone) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    GoldenCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    // pong: its 16:9 snapshot kept in proportion, reflected upside down; its marquee.
    cabinet.Run("at 200 key 40\nat 400 shot pong\nend 500\n");
    cabinet.ExpectGolden("menu_pong");
    // pongd: a clone without pictures shows its parent's marquee.
    cabinet.Run("at 600 key 40\nat 800 shot pongd\nend 900\n");
    cabinet.ExpectGolden("menu_pongd_clone");
}

TEST(GoldenFrameTest, TheMenuTurnedForAnUprightScreen) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    for (const int orientation : {2, 3}) {
        GoldenCabinet cabinet("LAYOUTORIENTATION=" + std::to_string(orientation) + "\r\n");
        ASSERT_TRUE(cabinet.session->Start());
        cabinet.Run("at 200 key 40\nat 400 shot turned\nend 500\n");
        cabinet.ExpectGolden("menu_pong_orientation" + std::to_string(orientation));
    }
}

TEST(GoldenFrameTest, TheCreditsLineOverTheMenu) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    GoldenCabinet cabinet("CREDITS=YES\r\nFREEPLAY=NO\r\nCREDITSTEXTCOLOR=65535\r\nCREDITCOINCOUNTER1=3\r\n");
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 200 shot none\nend 300\n");
    cabinet.ExpectGolden("menu_insert_coin");
    // A coin: anti-aliased yellow text, centred at the bottom, over the background.
    cabinet.Run("at 400 key 53\nat 600 shot three\nend 700\n");
    cabinet.ExpectGolden("menu_credits_3");
}

TEST(GoldenFrameTest, QueuedEntriesOfAJukeboxCarryAFainterBar) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    GoldenCabinet cabinet("JUKEBOX=YES\r\n");
    ASSERT_TRUE(cabinet.session->Start());
    // Ctrl (PLAYER1_BT1) queues pongd and rebound; the selection then goes back to breakout, the
    // first row: its bar at the list's opacity, theirs at half of it, pong's row without one.
    cabinet.Run("at 200 key 40\nat 300 key 40\nat 400 key 17\nat 500 key 40\nat 600 key 17\n"
                "at 700 key 38\nat 800 key 38\nat 900 key 38\nat 1100 shot queued\nend 1200\n");
    ASSERT_EQ(cabinet.session->standard->lists.Lists().playQueue.size(), 2u);
    cabinet.ExpectGolden("menu_jukebox_queued");
}

} // namespace
} // namespace quelix
