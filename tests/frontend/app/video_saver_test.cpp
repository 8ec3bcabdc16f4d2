// The screen saver's videos on the menu cabinet: the walls of SCREENSAVERVIDEOMODE 1 and 2 run until
// a direction key, and the saver's and the start-up video's sound follow their settings.
#include "frontend/app/idle/idle_subsystem.h"
#include "frontend/app/media_subsystem.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

constexpr uint16_t kVideoColour = Rgb565(255, 0, 255);

Picture565 Solid(uint16_t colour) {
    return Picture565{16, 12, std::vector<uint16_t>(16 * 12, colour)};
}

size_t CountPixels(MenuCabinet& cabinet, uint16_t colour) {
    size_t count = 0;
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 640; x += 4)
            count += cabinet.Pixel(x, y) == colour;
    return count;
}

std::string SaverConfig(int mode, bool sound) {
    return "SCREENSAVER=YES\r\nSCREENSAVERDELAY=1000\r\nSCREENSAVERUSEVIDEO=YES\r\nSCREENSAVERVIDEODIR=videos\r\n"
           "SCREENSAVERVIDEOMAX=2\r\nSCREENSAVERVIDEOMODE=" +
           std::to_string(mode) + "\r\n" + (sound ? "SCREENSAVERUSEVIDEOSOUND=YES\r\n" : "SCREENSAVERUSEVIDEOSOUND=NO\r\n");
}

TEST(VideoSaverTest, TheWallsRunUntilADirectionKeyAndGiveTheMenuBack) {
    struct Case {
        int mode;
        size_t tiles;
    };
    for (const Case c : {Case{1, 2}, Case{2, 15}}) {
        SCOPED_TRACE(c.mode);
        MenuCabinet cabinet({"breakout", "pong"}, true, SaverConfig(c.mode, true));
        cabinet.files.AddFile("videos\\one.avi", "video");
        MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
        videos.Add(cabinet.files.HostPath("videos\\one.avi"), {{Solid(kVideoColour), Solid(kVideoColour)}});
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("end 1500\n");
        const VideoWall& wall = cabinet.subsystems.media.Wall();
        ASSERT_TRUE(wall.Running());
        EXPECT_EQ(wall.Tiles().size(), c.tiles);
        EXPECT_TRUE(cabinet.subsystems.idle.HoldsWindowEvents());
        ASSERT_FALSE(videos.Openings().empty());
        EXPECT_TRUE(videos.Openings()[0].options.withSound); // the first tile is heard
        EXPECT_NE(videos.Openings()[0].path.find("one.avi"), std::string::npos);

        // The tiles' videos show on the presented frame; the menu is gone meanwhile.
        videos.Advance();
        cabinet.Run("end 1700\n");
        EXPECT_GT(CountPixels(cabinet, kVideoColour), 0u);
        EXPECT_EQ(CountPixels(cabinet, testing::kBackgroundColour), 0u);

        // Down ends the wall and its videos; the menu is back.
        cabinet.Run("at 2000 keydown 40\nat 2050 keyup 40\nend 2300\n");
        EXPECT_FALSE(wall.Running());
        EXPECT_EQ(videos.Playing(), 0u);
        EXPECT_FALSE(cabinet.subsystems.idle.HoldsWindowEvents());
        EXPECT_GT(CountPixels(cabinet, testing::kBackgroundColour), 0u);
    }
}

TEST(VideoSaverTest, AWallWithNoVideosEndsTheSaverPeriod) {
    MenuCabinet cabinet({"breakout", "pong"}, true, SaverConfig(2, false));
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 5000\n");
    EXPECT_FALSE(cabinet.subsystems.media.Wall().Running());
    EXPECT_FALSE(cabinet.subsystems.idle.HoldsWindowEvents());
    EXPECT_GT(CountPixels(cabinet, testing::kBackgroundColour), 0u);
    EXPECT_LE(cabinet.session->Passes(), 2000u);
}

TEST(VideoSaverTest, TheSequentialSaverHasSoundOnlyWhenAsked) {
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        MenuCabinet cabinet({"breakout", "pong"}, true, SaverConfig(0, sound));
        cabinet.files.AddFile("videos\\one.avi", "video");
        MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
        videos.Add(cabinet.files.HostPath("videos\\one.avi"), {{Solid(kVideoColour)}});
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("end 1500\n");
        ASSERT_FALSE(videos.Openings().empty());
        EXPECT_EQ(videos.Openings()[0].options.withSound, sound);
        EXPECT_FALSE(videos.Openings()[0].options.loop);
    }
}

TEST(VideoSaverTest, TheStartUpVideoHasSoundUnlessTurnedOff) {
    for (const char* setting : {"", "INTROAVISOUND=NO\r\n", "INTROAVISOUND=no\r\n"}) {
        SCOPED_TRACE(setting);
        MenuCabinet cabinet({"breakout"}, true, std::string("USEINTROAVI=YES\r\nINTROAVIFILE=intro.avi\r\n") + setting);
        cabinet.files.AddFile("intro.avi", "video");
        ASSERT_TRUE(cabinet.Start());
        const auto& openings = cabinet.subsystems.frame.OwnVideos().Openings();
        ASSERT_FALSE(openings.empty());
        // Only exactly "NO" turns it off.
        EXPECT_EQ(openings[0].options.withSound, std::string(setting) != "INTROAVISOUND=NO\r\n");
    }
}

} // namespace
} // namespace quelix
