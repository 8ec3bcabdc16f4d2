// The video screen savers' walls on videos in memory: the grid's places and its videos in list order,
// the moving tiles' sizes, bounces and turns, the border, and the sound on one tile only.
#include "frontend/display/media/video_wall.h"
#include "platform/memory_file_system.h"
#include "platform/text_renderer.h"
#include "support/fake_pictures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

constexpr uint16_t kFrameColour = Rgb565(255, 255, 255);

struct WallFixture {
    explicit WallFixture(size_t videoCount) {
        files.AddFile("C:\\systemLayout\\videozone.png",
                      test::EncodeFakePicture(test::MakePicture(320, 320, kFrameColour)));
        for (size_t i = 0; i < videoCount; ++i) {
            const std::string path = "C:\\savers\\v" + std::to_string(i) + ".avi";
            files.AddFile(path, "video");
            colours.push_back(Rgb565(10 * (i + 1), 0, 255 - 10 * i));
            // Two frames of its own colour: it finishes at the third Advance.
            videos.Add(files.HostPath(path), {{test::MakePicture(4, 4, colours.back()),
                                               test::MakePicture(4, 4, colours.back())},
                                              25.0});
            settings.videos.push_back(path);
        }
        settings.framePicture = "C:\\systemLayout\\videozone.png";
    }
    MemoryFileSystem files;
    RecordingDebugOutput log;
    test::FakePictureDecoder decoder;
    BlockTextRenderer text;
    SpriteContext context{files, decoder, text, log};
    MemoryVideoSource videos;
    VideoWallSettings settings;
    std::vector<uint16_t> colours;
    Surface back{640, 480};
};

TEST(VideoWallTest, TheGridHasFifteenStillTilesPlayingTheListInOrderAndMovingOnWhenAVideoFinishes) {
    WallFixture f(17);
    f.settings.mode = VideoWallMode::Grid;
    f.settings.border = true;
    VideoWall wall(f.files, f.videos, f.context, 1);
    wall.Start(f.settings, 640, 480);
    ASSERT_EQ(wall.Tiles().size(), 15u);
    for (size_t k = 0; k < 15; ++k) {
        const VideoWall::Tile& tile = wall.Tiles()[k];
        EXPECT_EQ(tile.rect, Rect::FromSize(static_cast<int>(k % 5) * 128, static_cast<int>(k / 5) * 160, 128, 160));
        EXPECT_EQ(tile.video, k);
    }
    f.videos.Advance();
    wall.Draw(f.back);
    // Tile 6 (second row, second column) shows its video inside its frame's border.
    EXPECT_EQ(f.back.At(128 + 1, 160 + 1), kFrameColour);
    EXPECT_EQ(f.back.At(128 + 64, 160 + 80), f.colours[6]);
    EXPECT_EQ(f.back.At(128 + 127, 160 + 80), kFrameColour); // past 313/320 of the frame
    f.videos.Advance();
    f.videos.Advance(); // every video finishes
    wall.Draw(f.back);  // its last frame is still shown
    wall.Draw(f.back);
    EXPECT_EQ(wall.Tiles()[0].video, 1u);
    EXPECT_EQ(wall.Tiles()[14].video, 15u);
    EXPECT_EQ(wall.Tiles()[3].rect.Left(), 3 * 128); // the grid does not move
}

TEST(VideoWallTest, MovingTilesAreSquaresWithinTheScreenThatBounceOffItsEdges) {
    for (int asked : {0, 5, 40}) {
        SCOPED_TRACE(asked);
        WallFixture f(3);
        f.settings.tiles = asked;
        VideoWall wall(f.files, f.videos, f.context, 7);
        wall.Start(f.settings, 640, 480);
        ASSERT_EQ(wall.Tiles().size(), static_cast<size_t>(std::clamp(asked, 1, 15)));
        std::vector<int> dx;
        for (const VideoWall::Tile& tile : wall.Tiles()) {
            EXPECT_EQ(tile.rect.Width(), tile.rect.Height());
            EXPECT_GE(tile.rect.Width(), 100);
            EXPECT_LE(tile.rect.Width(), 200);
            EXPECT_GE(std::abs(tile.dx), 1);
            EXPECT_LE(std::abs(tile.dx), 4);
            EXPECT_GE(std::abs(tile.dy), 1);
            EXPECT_LE(std::abs(tile.dy), 4);
            dx.push_back(tile.dx);
        }
        std::vector<bool> turned(dx.size(), false);
        for (int frame = 0; frame < 600; ++frame) {
            wall.Draw(f.back);
            for (size_t k = 0; k < wall.Tiles().size(); ++k) {
                const Rect& rect = wall.Tiles()[k].rect;
                ASSERT_GE(rect.Left(), 0);
                ASSERT_GE(rect.Top(), 0);
                ASSERT_LE(rect.Right(), 640);
                ASSERT_LE(rect.Bottom(), 480);
                turned[k] = turned[k] || wall.Tiles()[k].dx != dx[k];
            }
        }
        // 600 frames of at least a pixel each cross the screen: every tile has met an edge.
        for (size_t k = 0; k < turned.size(); ++k)
            EXPECT_TRUE(turned[k]) << k;
    }
}

TEST(VideoWallTest, MovingTilesTakeTheListsVideosInTurnAndOnlyTheFirstIsHeard) {
    WallFixture f(3);
    f.settings.tiles = 2;
    f.settings.withSound = true;
    VideoWall wall(f.files, f.videos, f.context, 3);
    wall.Start(f.settings, 640, 480);
    EXPECT_EQ(wall.Tiles()[0].video, 0u);
    EXPECT_EQ(wall.Tiles()[1].video, 1u);
    f.videos.Advance();
    f.videos.Advance();
    f.videos.Advance(); // both finish
    wall.Draw(f.back);  // their last frames are still shown
    wall.Draw(f.back);
    EXPECT_EQ(wall.Tiles()[0].video, 2u);
    EXPECT_EQ(wall.Tiles()[1].video, 0u); // the list wraps
    const auto& openings = f.videos.Openings();
    ASSERT_EQ(openings.size(), 4u);
    EXPECT_TRUE(openings[0].options.withSound);
    EXPECT_FALSE(openings[1].options.withSound);
    EXPECT_TRUE(openings[2].options.withSound); // the first tile's next video
    EXPECT_FALSE(openings[0].options.loop);
    wall.Stop();
    EXPECT_FALSE(wall.Running());
    EXPECT_EQ(f.videos.Playing(), 0u);
}

TEST(VideoWallTest, WithoutVideosOrAFramePictureTheWallDrawsBlackTiles) {
    WallFixture f(0);
    f.settings.framePicture = "C:\\systemLayout\\missing.png";
    VideoWall wall(f.files, f.videos, f.context, 3);
    wall.Start(f.settings, 640, 480);
    f.back.Fill(0x1234);
    wall.Draw(f.back);
    EXPECT_EQ(f.back.At(320, 240), 0);
}

} // namespace
} // namespace quelix
