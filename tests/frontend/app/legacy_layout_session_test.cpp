// A cabinet whose layout is of the old fixed-element kind, run by the real subsystems: its values
// reach the start-up sound and navigation, and absurd values still give frames.
#include "formats/layout/qlx_picture.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/menu_frame.h"
#include "platform/png_writer.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(LegacyLayoutSession, BackgroundMusicNoPlaysTheStartUpSound) {
    for (const char* value : {"NO", "YES", "no"}) {
        SCOPED_TRACE(value);
        MenuCabinet cabinet({"breakout", "pong"}, true, "SOUNDENABLED=YES\r\n");
        cabinet.UseLegacyLayout(std::string("SNAP_TOP=100\r\nBACKGROUND_MUSIC=") + value + "\r\n");
        cabinet.files.AddFile("layouts\\Demo\\intro.wav", "RIFF");
        ASSERT_TRUE(cabinet.Start());
        EXPECT_TRUE(cabinet.subsystems.layout.HasLegacyLayout());
        const auto& played = cabinet.subsystems.ownAudio.soundsPlayed;
        EXPECT_EQ(played.size(), std::string(value) == "NO" ? 1u : 0u);
    }
}

TEST(LegacyLayoutSession, NavigationPagesByTheTextListsRows) {
    std::vector<std::string> games;
    for (int i = 0; i < 30; ++i)
        games.push_back("game" + std::to_string(100 + i));
    MenuCabinet cabinet(games, true, "PAGEJUMP=0\r\n");
    cabinet.UseLegacyLayout("LISTTXT_VISIBLE=YES\r\nLISTTXT_NBITEMS=7\r\nLIST_NBITEMS=3\r\n");
    ASSERT_TRUE(cabinet.Start());
    EXPECT_EQ(cabinet.subsystems.listShape.Shape().rows, 7);
    EXPECT_EQ(cabinet.subsystems.layout.LegacyValues().pictureListRows, 3);
}

TEST(LegacyLayoutSession, AScrambledPicturePassesTheCheckAndIsMadePlain) {
    MenuCabinet cabinet;
    cabinet.UseLegacyLayout("CUSTOM1_VISIBLE=YES\r\n");
    ASSERT_TRUE(cabinet.files.Remove("layouts\\Demo\\MissingCustom1.png"));
    std::vector<uint16_t> pixels(16 * 16, Rgb565(0, 200, 0));
    cabinet.files.AddFile("layouts\\Demo\\MissingCustom1.qlx", ScrambleQlx(EncodePng565(pixels.data(), 16, 16, 16)));
    ASSERT_TRUE(cabinet.Start());
    EXPECT_TRUE(cabinet.session->messages.messages.empty());
    EXPECT_TRUE(cabinet.files.IsFile("layouts\\Demo\\MissingCustom1.png"));
}

// "Layout.avi" in the layout folder plays in the background's place, behind or (LAYOUT_FOREGROUND)
// over the elements, and even with the background picture off.
TEST(LegacyLayoutSession, TheBackgroundVideoPlaysInTheBackgroundsPlace) {
    const uint16_t still = Rgb565(40, 80, 120), first = Rgb565(200, 0, 0), second = Rgb565(0, 200, 0);
    const struct {
        const char* lines;
        uint16_t beforeAnyFrame;
    } cases[] = {
        {"LAYOUT_FOREGROUND=NO\r\n", still},
        {"LAYOUT_FOREGROUND=YES\r\n", still},
        {"LAYOUT_FOREGROUND=NO\r\nBACKGROUND_VISIBLE=NO\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        MenuCabinet cabinet;
        cabinet.UseLegacyLayout(c.lines);
        cabinet.files.AddFile("layouts\\Demo\\Layout.avi", "video");
        MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
        videos.Add(cabinet.files.HostPath("layouts\\Demo\\Layout.avi"),
                   {{Picture565{2, 2, std::vector<uint16_t>(4, first)}, Picture565{2, 2, std::vector<uint16_t>(4, second)}},
                    25.0});
        ASSERT_TRUE(cabinet.Start());
        ASSERT_TRUE(cabinet.subsystems.layout.HasLegacyLayout());
        cabinet.Run("at 100 shot s\n");
        ASSERT_EQ(videos.Openings().size(), 1u);
        EXPECT_FALSE(videos.Openings()[0].options.withSound);
        EXPECT_TRUE(videos.Openings()[0].options.loop);
        EXPECT_EQ(cabinet.Pixel(5, 5), c.beforeAnyFrame);

        videos.Advance();
        MenuFrame& frame = cabinet.subsystems.frame;
        EXPECT_EQ(frame.MsUntilNextChange(cabinet.session->clock.Ticks()), 0u); // a new frame is due
        cabinet.Run("at 200 shot s\n");
        EXPECT_EQ(cabinet.Pixel(5, 5), first);
        EXPECT_EQ(cabinet.Pixel(15, 15), first); // stretched over the background's picture
        videos.Advance();
        cabinet.Run("at 300 shot s\n");
        EXPECT_EQ(cabinet.Pixel(5, 5), second);
        // Between frames the loop looks again within half a frame, not never.
        EXPECT_LE(frame.MsUntilNextChange(cabinet.session->clock.Ticks()), 20u);
    }
}

// What the layout script changes in its frame event shows in the same frame; its layer event runs
// for each of the ten layers in order.
TEST(LegacyLayoutSession, ScriptEventsAroundEachFrame) {
    MenuCabinet cabinet;
    cabinet.UseLegacyLayout("LAYOUT_FOREGROUND=NO\r\nSNAP_LEFT=0\r\nSNAP_TOP=0\r\nSNAP_WIDTH=64\r\nSNAP_HEIGHT=64\r\n");
    cabinet.WritePicture("layouts\\Demo\\Layout.png", 640, 480, Rgb565(200, 0, 0));
    ASSERT_TRUE(cabinet.Start());
    LayoutSubsystem& layout = cabinet.subsystems.layout;
    std::vector<int> layers;
    int frames = 0;
    layout.SetLegacyScriptEvents(
        [&] {
            ++frames;
            SetLegacyValue(layout.Legacy(), "SNAP_VISIBLE", frames > 1 ? "NO" : "YES");
        },
        [&](int layer) { layers.push_back(layer); });
    cabinet.Run("at 100 key 40\nat 200 shot a\nend 250\n");
    ASSERT_GE(frames, 2);
    ASSERT_GE(layers.size(), 10u);
    EXPECT_EQ(std::vector<int>(layers.begin(), layers.begin() + 10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(layout.LegacyValues().On(LegacyElement::Snap));
    EXPECT_EQ(cabinet.Pixel(10, 10), Rgb565(200, 0, 0)) << "the snapshot is gone";
}

// Nothing an owner can type into the file stops the frames.
TEST(LegacyLayoutSession, AbsurdValuesStillGiveFrames) {
    for (const char* orientation : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(orientation);
        MenuCabinet cabinet;
        cabinet.UseLegacyLayout(std::string("ORIENTATION=") + orientation +
                                     "\r\nLISTTXT_VISIBLE=YES\r\nLISTTXT_NBITEMS=100000\r\nLIST_NBITEMS=-4\r\n"
                                     "SNAP_WIDTH=-300\r\nMARQUEE_VISIBLE=YES\r\nMARQUEE_WIDTH=2000000000\r\n"
                                     "MARQUEE_HEIGHT=99999\r\nINFO_FONT_SIZEY=1000000\r\nINFO_FONT_COLOR=99999999999\r\n"
                                     "CUSTOM3_VISIBLE=YES\r\nCUSTOM3_SCROLL=5\r\nCUSTOM3_SPEED=2147483647\r\n"
                                     "CUSTOM4_VISIBLE=YES\r\nCUSTOM4_LAYER=77\r\nRESOLUTIONX=abc\r\n"
                                     "TRANSPARENT_COLOR=4294967296\r\nLISTTXT_FONT_COLOR=-1\r\n");
        ASSERT_TRUE(cabinet.Start());
        std::string script;
        for (int t = 100; t < 3000; t += 100)
            script += "at " + std::to_string(t) + " key " + (t % 300 ? "40" : "38") + "\n";
        script += "at 3100 shot s\nend 3200\n";
        cabinet.Run(script);
        ASSERT_NE(cabinet.session->LastFrame(), nullptr);
        EXPECT_GT(cabinet.session->Passes(), 100u);
        // Each skipped element said once, not once per frame.
        const std::string log = cabinet.session->log.Text();
        size_t count = 0;
        for (size_t at = log.find("LISTTXT: 100000 rows"); at != std::string::npos;
             at = log.find("LISTTXT: 100000 rows", at + 1))
            ++count;
        EXPECT_LE(count, 1u);
    }
}

} // namespace
} // namespace quelix
