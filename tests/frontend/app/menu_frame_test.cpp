// The menu frame of the running front end, drawn from the demo layout through the test driver: the
// per-game zones following the selection, reflections, scroll texts, display events, and when the
// next frame is due.
#include "frontend/app/menu_frame.h"
#include "frontend/app/navigation/navigation.h"
#include "support/menu_cabinet.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quelix {
namespace {

using testing::kBackgroundColour;
using testing::MenuCabinet;

TEST(MenuFrameTest, TheSnapshotFollowsTheSelectionWithTheObjectsPictureAsFallback) {
    MenuCabinet cabinet;
    cabinet.WritePicture("snap\\pong.png", 100, 75, testing::kPongSnapColour);
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot s\n");
    EXPECT_EQ(cabinet.Pixel(480, 145), testing::kSnapColour); // breakout has no snapshot
    cabinet.Run("at 200 key 40\n");
    EXPECT_EQ(cabinet.Pixel(480, 145), testing::kPongSnapColour);
    EXPECT_EQ(cabinet.Pixel(345, 45), testing::kPongSnapColour); // stretched over the whole zone
    cabinet.Run("at 300 key 40\n");
    EXPECT_EQ(cabinet.Pixel(480, 145), testing::kSnapColour);
}

TEST(MenuFrameTest, TheReflectionCopiesWhatIsDrawnAboveIt) {
    MenuCabinet cabinet;
    cabinet.WritePicture("snap\\pong.png", 100, 75, testing::kPongSnapColour);
    ASSERT_TRUE(cabinet.Start());
    // Nearly opaque: the reflection's colour is within a step or two of the picture it copies.
    auto near = [](uint16_t pixel, uint16_t colour) {
        auto channel = [](uint16_t p, int shift, int mask) { return (p >> shift) & mask; };
        return std::abs(channel(pixel, 11, 31) - channel(colour, 11, 31)) <= 1 &&
               std::abs(channel(pixel, 5, 63) - channel(colour, 5, 63)) <= 2 &&
               std::abs(channel(pixel, 0, 31) - channel(colour, 0, 31)) <= 1;
    };
    cabinet.Run("at 100 shot s\n");
    EXPECT_TRUE(near(cabinet.Pixel(480, 275), testing::kSnapColour)) << cabinet.Pixel(480, 275);
    cabinet.Run("at 200 key 40\n");
    EXPECT_TRUE(near(cabinet.Pixel(480, 275), testing::kPongSnapColour)) << cabinet.Pixel(480, 275);
}

TEST(MenuFrameTest, TheScrollingTextEntersFromTheRightAndMovesLeft) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    // The ticker's box is 640 by 16 at y 431; its font cells are solid, so the text shows as a band.
    auto leftmostText = [&](int y) {
        for (int x = 0; x < 640; ++x) {
            if (cabinet.Pixel(x, y) != kBackgroundColour)
                return x;
        }
        return 640;
    };
    cabinet.Run("at 200 shot a\n");
    const int early = leftmostText(442);
    EXPECT_LT(early, 640);
    EXPECT_GT(early, 400);
    cabinet.Run("at 1000 shot b\n");
    EXPECT_LT(leftmostText(442), early);
    // The bottom 20 rows are the credits line's: the layout leaves the background there.
    for (int y = 460; y < 480; ++y)
        EXPECT_EQ(leftmostText(y), 640) << "row " << y;
}

TEST(MenuFrameTest, AFrameIsDueWhenTheSelectionMovesOrTheLayoutAnimates) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot s\n");
    Navigation& menu = cabinet.subsystems.navigation;
    MenuFrame& frame = cabinet.subsystems.frame;
    const uint32_t now = cabinet.session->clock.Ticks();
    // The loop composes only when a change is due, so make the frame on screen the one of this moment.
    frame.ComposeMenuFrame();
    // The demo layout moves (a star, a stripe, a ticker, a blinking logo): soon, but not every
    // millisecond of a 60 Hz display.
    const uint32_t wait = frame.MsUntilNextChange(now);
    EXPECT_GT(wait, 0u);
    EXPECT_LT(wait, 1000u);
    menu.NextEntry();
    EXPECT_EQ(frame.MsUntilNextChange(now), 0u);
    frame.ComposeMenuFrame();
    EXPECT_EQ(frame.MsUntilNextChange(now), wait);
    menu.NextEntry(); // there and back again: the frame shown is still right
    menu.PreviousEntry();
    EXPECT_EQ(frame.MsUntilNextChange(now), wait);
}

TEST(MenuFrameTest, AStillLayoutNeedsNoFrameUntilSomethingChanges) {
    MenuCabinet cabinet;
    ASSERT_TRUE(cabinet.Start());
    // Only the background and the text list stay.
    LayoutState& state = cabinet.subsystems.layout.State();
    std::erase_if(state.DrawList(), [](const LayoutObject& object) {
        return object.kindIndex != kKindLayout && object.kindIndex != kKindListTxt;
    });
    cabinet.Run("at 100 shot s\n");
    MenuFrame& frame = cabinet.subsystems.frame;
    EXPECT_EQ(frame.MsUntilNextChange(cabinet.session->clock.Ticks()), UINT32_MAX);
    cabinet.subsystems.lists.Lists().ClearGames();
    EXPECT_EQ(frame.MsUntilNextChange(cabinet.session->clock.Ticks()), 0u);
}

TEST(MenuFrameTest, TheSelectedGamesVideoPlaysInTheSnapZoneAndStopsWhenTheSelectionMoves) {
    MenuCabinet cabinet({"breakout", "pong", "pongd"}, true, "SNAPVIDEODIR=videos\r\nVIDEOEXTENSION=avi\r\n");
    cabinet.files.AddFile("videos\\pong.avi", "video");
    cabinet.files.AddFile("videos\\pongd.avi", "not a video");
    const uint16_t first = Rgb565(200, 100, 0), second = Rgb565(0, 200, 200);
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    videos.Add(cabinet.files.HostPath("videos\\pong.avi"),
               {{Picture565{2, 2, std::vector<uint16_t>(4, first)}, Picture565{2, 2, std::vector<uint16_t>(4, second)}},
                30.0});
    ASSERT_TRUE(cabinet.Start());
    cabinet.Run("at 100 shot s\n");
    EXPECT_EQ(videos.Opened(), 0u); // breakout has no video
    EXPECT_EQ(cabinet.Pixel(480, 145), testing::kSnapColour);

    cabinet.Run("at 200 key 40\nat 300 shot s\n");
    EXPECT_EQ(videos.Opened(), 1u);
    // No frame has arrived yet: the still picture shows.
    EXPECT_EQ(cabinet.Pixel(480, 145), testing::kSnapColour);
    videos.Advance();
    EXPECT_EQ(cabinet.subsystems.frame.MsUntilNextChange(cabinet.session->clock.Ticks()), 0u);
    cabinet.Run("at 400 shot s\n");
    EXPECT_EQ(cabinet.Pixel(480, 145), first);
    videos.Advance();
    cabinet.Run("at 500 shot s\n");
    EXPECT_EQ(cabinet.Pixel(480, 145), second);
    videos.Advance(); // looping: the first frame again
    cabinet.Run("at 600 shot s\n");
    EXPECT_EQ(cabinet.Pixel(480, 145), first);

    // pongd's video does not open: its still picture shows and the log says why.
    cabinet.Run("at 700 key 40\nat 800 shot s\n");
    EXPECT_EQ(videos.Playing(), 0u);
    EXPECT_EQ(cabinet.Pixel(480, 145), testing::kSnapColour);
    EXPECT_TRUE(cabinet.session->log.Contains("Cannot play video videos\\pongd.avi: no such video"))
        << cabinet.session->log.Text();
}

TEST(MenuFrameTest, OnlyTheSnapshotVideoIsHeardAndOnlyWithVideoSound) {
    for (const char* sound : {"YES", "NO"}) {
        SCOPED_TRACE(sound);
        MenuCabinet cabinet({"pong"}, true,
                            std::string("SNAPVIDEODIR=videos\r\nVIDEOEXTENSION=avi\r\nVIDEOSOUND=") + sound + "\r\n");
        cabinet.files.AddFile("videos\\pong.avi", "video");
        cabinet.files.AddFile("layouts\\Demo\\Layout.avi", "video");
        MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
        const MemoryVideoSource::Video still{{Picture565{2, 2, std::vector<uint16_t>(4, 1)}}, 25.0};
        videos.Add(cabinet.files.HostPath("videos\\pong.avi"), still);
        videos.Add(cabinet.files.HostPath("layouts\\Demo\\Layout.avi"), still);
        ASSERT_TRUE(cabinet.Start());
        cabinet.Run("at 100 shot s\n");
        ASSERT_EQ(videos.Openings().size(), 2u);
        for (const MemoryVideoSource::Opening& opening : videos.Openings()) {
            const bool snapshot = opening.path == cabinet.files.HostPath("videos\\pong.avi");
            EXPECT_EQ(opening.options.withSound, snapshot && std::string(sound) == "YES") << opening.path;
            EXPECT_TRUE(opening.options.loop) << opening.path;
        }
    }
}

TEST(MenuFrameTest, TheSelectionVideoIsDrawnAsTheSelectionBar) {
    MenuCabinet cabinet;
    cabinet.files.AddFile("layouts\\Demo\\selection.avi", "video");
    const uint16_t first = Rgb565(0, 0, 255), second = Rgb565(255, 128, 128);
    MemoryVideoSource& videos = cabinet.subsystems.frame.OwnVideos();
    videos.Add(cabinet.files.HostPath("layouts\\Demo\\selection.avi"),
               {{Picture565{4, 2, std::vector<uint16_t>(8, first)}, Picture565{4, 2, std::vector<uint16_t>(8, second)}},
                25.0});
    ASSERT_TRUE(cabinet.Start());
    // The demo's bar is blended over the background: its red and blue show which picture it is.
    auto red = [&](int row) { return cabinet.Pixel(testing::BarProbeX(), testing::RowTop(row) + 10) >> 11; };
    auto blue = [&](int row) { return cabinet.Pixel(testing::BarProbeX(), testing::RowTop(row) + 10) & 31; };
    const int backgroundBlue = testing::kBackgroundColour & 31;
    cabinet.Run("at 100 shot s\n");
    EXPECT_GT(red(0), 8); // selection.png's red, no frame yet
    videos.Advance();
    cabinet.Run("at 200 shot s\n");
    EXPECT_EQ(red(0), 0); // the first frame's blue
    EXPECT_GT(blue(0), backgroundBlue);
    videos.Advance();
    cabinet.Run("at 300 key 40\nat 400 shot s\n");
    EXPECT_GT(red(1), 8); // the second frame's pink, on the new selected row
    EXPECT_GT((cabinet.Pixel(testing::BarProbeX(), testing::RowTop(1) + 10) >> 5) & 63, 8);
    EXPECT_EQ(cabinet.Pixel(testing::BarProbeX(), testing::RowTop(0) + 10), testing::kBackgroundColour);
    EXPECT_TRUE(cabinet.subsystems.frame.VideoPlaying(kKindListTxt));
}

} // namespace
} // namespace quelix
