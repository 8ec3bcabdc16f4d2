// The selector, the game-information overlay, the filter dialog, the please-wait picture, the path of
// a played file and the video window over a small cabinet's menu, drawn by the real subsystems through
// the test driver with a pinned font and compared pixel for pixel with frames kept in golden/. A frame
// that differs is written beside the build ("<name>.actual.png"); QUELIX_UPDATE_GOLDEN=1 writes the
// kept frames again (look at them before committing them).
#include "formats/layout/layout_writer.h"
#include "frontend/app/media_subsystem.h"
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

constexpr uint16_t kKey = Rgb565(255, 0, 255);

// Pictures made here, so that nothing but the code under test decides the frame.
std::string Picture(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
    return EncodePng565(pixels.data(), width, height, width);
}
std::string Solid(int width, int height, uint16_t colour) {
    return Picture(width, height, [&](int, int) { return colour; });
}
// A frame of one colour around a transparent middle.
std::string Framed(int width, int height, int border, uint16_t colour) {
    return Picture(width, height, [&](int x, int y) {
        const bool edge = x < border || y < border || x >= width - border || y >= height - border;
        return edge ? colour : kKey;
    });
}

struct OverlayCabinet : GoldenCabinetBase {
    explicit OverlayCabinet(bool systemPictures = true, const std::string& extraConfig = "") {
        const DriverOptions options = Options();
        files.AddFile("config.quelix", "CONFIGNAME=Quelix.cfg\r\n");
        const std::string common = "ROMDIR=roms\r\nROMEXTENSION=zip\r\nTEMPLATEDIR=layouts\\Golden\r\n"
                                   "METADATADIR=metadata\r\nMAMEEXE=/usr/games/mame\r\nSORTED=NO\r\n"
                                   "SORTED2=YES\r\nDYNALIST=NO\r\nRESOLUTIONX=640\r\nRESOLUTIONY=480\r\n"
                                   "WINDOWMODE=YES\r\nWINDOWWIDTH=640\r\nWINDOWHEIGHT=480\r\nSCREENSAVER=NO\r\n"
                                   "SOUNDENABLED=NO\r\nMUSICENABLED=NO\r\nSELECTCONFENABLED=YES\r\n";
        files.AddFile("Quelix.cfg", "CONFIGNAME=Golden\r\n" + common + extraConfig);
        files.AddFile("Arcade.cfg", "CONFIGNAME=Arcade\r\n" + common);
        files.AddFile("Consoles.cfg", "CONFIGNAME=Consoles\r\n" + common);
        files.AddFile("QuelixFe.key", "DOWN=40\r\nUP=38\r\nRIGHT=39\r\nLEFT=37\r\nPLAYER1_START=49\r\n"
                                      "PLAYER1_BT1=65\r\nPLAYER2_BT1=81\r\nPLAYER2_BT3=69\r\nFILTER_KEY=70\r\n"
                                      "ESCAPE=27\r\n");
        const char* games[][2] = {{"breakout", "Breakout"}, {"pong", "Pong"}, {"pongd", "Pong Doubles"},
                                  {"rebound", "Rebound"}};
        std::string titles;
        for (const auto& game : games) {
            files.AddFile(std::string("roms\\") + game[0] + ".zip", "");
            titles += std::string(game[0]) + " \"" + game[1] + "\"\r\n";
        }
        files.AddFile("metadata\\FullList.txt", titles);
        std::string history = "$info=pong,\r\n$bio\r\n";
        for (int line = 1; line <= 30; ++line)
            history += "Pong, line " + std::to_string(line) + " of its story.\r\n";
        files.AddFile("history.dat", history + "$end\r\n");

        if (systemPictures) {
            files.AddFile("systemlayout\\selectconf.png", Framed(640, 480, 12, Rgb565(0, 120, 200)));
            files.AddFile("systemLayout\\ConfListBkGround.png", Solid(32, 32, Rgb565(230, 230, 230)));
            files.AddFile("systemLayout\\ConfListSelection.png", Solid(32, 8, Rgb565(255, 200, 0)));
            files.AddFile("systemlayout\\filterdialog.png", Picture(324, 200, [](int x, int y) {
                              return (x < 3 || y < 3 || x >= 321 || y >= 197) ? Rgb565(200, 200, 200)
                                                                              : Rgb565(20, 40, 90);
                          }));
            files.AddFile("systemlayout\\filterselection.png", Framed(27, 27, 3, Rgb565(0, 255, 0)));
            files.AddFile("systemlayout\\pleasewait.png", Picture(200, 100, [](int x, int y) {
                              return ((x / 20 + y / 20) % 2) ? Rgb565(255, 255, 255) : Rgb565(200, 0, 0);
                          }));
        }

        files.AddFolder("layouts\\Golden");
        const std::string folder = "layouts\\Golden\\";
        files.AddFile(folder + "background.png", Picture(640, 480, [](int x, int y) {
                          return Rgb565(x * 64 / 640, 16 + y * 80 / 480, 96);
                      }));
        files.AddFile(folder + "bar.png", Solid(300, 26, Rgb565(220, 0, 60)));
        LayoutSource source = DefaultLayoutSource();
        source.globals.transparent = 0x00FF00FF; // magenta, as kKey
        for (LayoutRecord& object : source.objects)
            object.visible = 0;
        LayoutRecord& background = source.objects[kKindLayout];
        background.visible = -1;
        background.width = 640;
        background.height = 480;
        background.imagefilename = "background.png";
        LayoutRecord& list = source.objects[kKindListTxt];
        list.visible = -1;
        list.left = 20;
        list.top = 40;
        list.width = 300;
        list.height = 26;
        list.layer = 1;
        list.nbitems = 8;
        list.font_sizey = 22;
        list.offset = 4;
        list.font_color = 0xFFFFFF;
        list.fontname = "Arial";
        list.selectionfilename = "bar.png";
        list.alphaselection = 160;
        list.textalign = "LEFT";
        std::string error;
        EXPECT_TRUE(WriteLayoutFile(files, folder + "Layout.cfg", source, &error)) << error;
        session = std::make_unique<DriverSession>(files, options);
    }
};

TEST(OverlayGoldenTest, TheConfigurationSelectorOverTheMenu) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    OverlayCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    // The menu on its second entry, then the selector moved to its second file.
    cabinet.Run("at 100 key 40\nat 200 key 81\nat 300 key 40\nat 500 shot selector\nend 600\n");
    ASSERT_TRUE(cabinet.session->state->flags.selectorOpen);
    cabinet.ExpectGolden("overlay_selector");
}

TEST(OverlayGoldenTest, TheGameInformationOverlay) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    OverlayCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 100 key 40\nat 200 key 69\nat 300 key 49\nat 400 key 40\nat 600 shot information\nend 700\n");
    ASSERT_TRUE(cabinet.session->state->flags.overlayOpen);
    cabinet.ExpectGolden("overlay_information");
}

TEST(OverlayGoldenTest, TheFilterDialogWithItsResults) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    OverlayCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    Navigation& navigation = cabinet.session->standard->navigation;
    cabinet.Run("at 100 key 70\n");
    ASSERT_TRUE(cabinet.session->state->flags.filterOpen);
    // P (line 2, column 1), O (line 2, column 0), then the starts-with search: two games.
    auto type = [&](int line, int column) {
        for (int step = 0; step < 42 && (navigation.Filter().Line() != line || navigation.Filter().Column() != column);
             ++step)
            navigation.NextPage();
        navigation.AddEntry();
    };
    type(2, 1);
    type(2, 0);
    navigation.Run();
    ASSERT_EQ(navigation.FilterStatus(), "2 GAMES FOUND!");
    type(3, 3); // the cursor on the contains search
    cabinet.Run("at 300 shot filter\nend 400\n");
    cabinet.ExpectGolden("overlay_filter");
}

TEST(OverlayGoldenTest, WithoutTheSystemPicturesTheBoxesStillShow) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    OverlayCabinet cabinet(false);
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 100 key 70\nat 300 shot filter\nend 400\n");
    cabinet.ExpectGolden("overlay_filter_without_pictures");
    cabinet.Run("at 500 key 27\nat 600 key 81\nat 800 shot selector\nend 900\n");
    ASSERT_TRUE(cabinet.session->state->flags.selectorOpen);
    cabinet.ExpectGolden("overlay_selector_without_pictures");
}

TEST(OverlayGoldenTest, ThePleaseWaitPictureBeforeAnotherConfiguration) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    OverlayCabinet cabinet;
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 100 key 40\nat 200 shot menu\nend 300\n");
    const MemoryPresenter::Frame menu = *cabinet.session->LastFrame();
    cabinet.session->standard->navigationScreens.ShowPleaseWait();
    ASSERT_NE(cabinet.session->LastFrame()->pixels, menu.pixels); // presented at once
    cabinet.ExpectGolden("overlay_please_wait");
}

// A video list: the run key writes the played file's path at (10, 10) over the menu at once, then
// the video window covers the screen with the video's pictures, stretched.
TEST(OverlayGoldenTest, ThePlayedPathAndTheVideoWindow) {
    ASSERT_TRUE(GoldenFontPresent()) << kGoldenPinnedFont;
    OverlayCabinet cabinet(true, "VIDEO=YES\r\n");
    // Four coloured quarters and a white diagonal, so that the stretch and the picture's way up show.
    Picture565 picture{32, 24, std::vector<uint16_t>(32 * 24)};
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint16_t quarter = x < 16 ? (y < 12 ? Rgb565(200, 0, 0) : Rgb565(0, 160, 0))
                                            : (y < 12 ? Rgb565(0, 0, 200) : Rgb565(220, 200, 0));
            picture.pixels[static_cast<size_t>(y) * 32 + x] = x == y + 4 ? Rgb565(255, 255, 255) : quarter;
        }
    }
    cabinet.session->standard->frame.OwnVideos().Add(cabinet.files.HostPath("roms\\breakout.zip"),
                                                     {{picture}, 25.0});
    ASSERT_TRUE(cabinet.session->Start());
    cabinet.Run("at 100 key 13\nend 120\n");
    ASSERT_TRUE(cabinet.session->standard->media.VideoPlaying());
    cabinet.ExpectGolden("overlay_played_path");
    cabinet.session->standard->frame.OwnVideos().Advance();
    cabinet.Run("end 300\n");
    cabinet.ExpectGolden("video_window");
}

} // namespace
} // namespace quelix
