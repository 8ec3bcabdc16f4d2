// What the run action does to the menu's media on the menu cabinet: the zones' preview videos stop
// while the game has the screen and start again from their beginning when the menu is back; a jukebox
// writes the path it plays on the screen.
#include "frontend/app/menu_frame.h"
#include "frontend/app/navigation/navigation.h"
#include "formats/layout/layout_record.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::MenuCabinet;

TEST(RunActionMediaTest, ThePreviewVideosStopForTheGameAndStartAgainAfterIt) {
    MenuCabinet cabinet({"pong"}, true, "SNAPVIDEODIR=snapvideo\\\r\nVIDEOEXTENSION=avi\r\nLOADSLEEP=0\r\n");
    cabinet.files.AddFile("snapvideo\\pong.avi", "video");
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    videos.Add(cabinet.files.HostPath("snapvideo\\pong.avi"),
               {{Picture565{2, 2, std::vector<uint16_t>(4, Rgb565(9, 9, 9))}}, 25.0});
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 100\n");
    const MenuFrame& frame = cabinet.subsystems.frame;
    ASSERT_TRUE(frame.VideoPlaying(kKindSnap));
    const size_t opened = videos.Openings().size();

    cabinet.Run("at 200 key 49\nend 300\n");
    ASSERT_EQ(cabinet.session->processes.started.size(), 1u);
    EXPECT_FALSE(frame.VideoPlaying(kKindSnap));
    EXPECT_EQ(videos.Playing(), 0u);

    cabinet.Run("at 500 focus lost\nat 900 exit 0\nend 1300\n");
    EXPECT_TRUE(frame.VideoPlaying(kKindSnap));
    EXPECT_EQ(videos.Openings().size(), opened + 1); // from its beginning again
}

TEST(RunActionMediaTest, ThePreviewVideosWaitWhileAVideoOfTheListPlays) {
    MenuCabinet cabinet({"clip"}, true,
                        "VIDEO=YES\r\nROMEXTENSION=avi\r\nSNAPVIDEODIR=snapvideo\\\r\nVIDEOEXTENSION=avi\r\n");
    cabinet.files.AddFile("snapvideo\\clip.avi", "video");
    cabinet.files.AddFile("roms\\clip.avi", "video");
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    const Picture565 frame{2, 2, std::vector<uint16_t>(4, Rgb565(9, 9, 9))};
    videos.Add(cabinet.files.HostPath("snapvideo\\clip.avi"), {{frame}, 25.0});
    videos.Add(cabinet.files.HostPath("roms\\clip.avi"), {{frame, frame}, 25.0});
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 100\n");
    const MenuFrame& menu = cabinet.subsystems.frame;
    ASSERT_TRUE(menu.VideoPlaying(kKindSnap));

    cabinet.Run("at 200 key 13\nend 300\n");
    ASSERT_TRUE(cabinet.subsystems.media.VideoPlaying());
    EXPECT_FALSE(menu.VideoPlaying(kKindSnap));
    EXPECT_EQ(videos.Playing(), 1u); // the list's video only

    for (int step = 0; step < 4; ++step) {
        videos.Advance();
        cabinet.Run("end " + std::to_string(400 + step * 100) + "\n");
    }
    EXPECT_FALSE(cabinet.subsystems.media.VideoWindowOpen());
    EXPECT_TRUE(menu.VideoPlaying(kKindSnap));
}

size_t CountPixels(MenuCabinet& cabinet, uint16_t colour, int x0, int y0, int x1, int y1) {
    size_t count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += cabinet.Pixel(x, y) == colour;
    return count;
}

TEST(RunActionMediaTest, AJukeboxWritesThePathItPlaysAtTheTopLeft) {
    MenuCabinet cabinet({"song1", "song2"}, true, "JUKEBOX=YES\r\n");
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("end 100\n");
    const uint16_t white = Rgb565(255, 255, 255);
    const size_t before = CountPixels(cabinet, white, 10, 10, 330, 30);
    const size_t aboveBefore = CountPixels(cabinet, white, 0, 0, 640, 10);
    const size_t leftBefore = CountPixels(cabinet, white, 0, 10, 10, 30);
    cabinet.subsystems.navigation.Run();
    EXPECT_GT(CountPixels(cabinet, white, 10, 10, 330, 30), before + 20);
    // Nothing of it above or left of (10, 10).
    EXPECT_EQ(CountPixels(cabinet, white, 0, 0, 640, 10), aboveBefore);
    EXPECT_EQ(CountPixels(cabinet, white, 0, 10, 10, 30), leftBefore);
}

} // namespace
} // namespace quelix
