#pragma once
// The video screen savers' walls of videos. Moving tiles (mode 1): up to 15 square tiles of 100 to 200
// pixels at random places, each moving diagonally 1 to 4 pixels a frame on each axis and bouncing off
// the screen's edges. The grid (mode 2): fifteen still tiles, five across and three down, each a fifth
// of the screen wide and a third high. Every tile shows its frame picture and its current video inside
// it (in the frame's inner part, 8 to 313 of its 320 pixels, with the border; over the whole tile
// without), and goes on to the next video of the list when its video finishes.
#include "frontend/display/sprite.h"
#include "frontend/display/surface.h"
#include "platform/file_system.h"
#include "platform/video_source.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace quelix {

enum class VideoWallMode { MovingTiles = 1, Grid = 2 };

inline constexpr int kVideoWallMaxTiles = 15;
inline constexpr int kGridColumns = 5;
inline constexpr int kGridRows = 3;
// The frame picture's inner part, out of its 320 pixels.
inline constexpr int kFrameInnerFrom = 8;
inline constexpr int kFrameInnerTo = 313;
inline constexpr int kFramePictureSide = 320;

struct VideoWallSettings {
    VideoWallMode mode = VideoWallMode::MovingTiles;
    int tiles = 5;           // SCREENSAVERVIDEOMAX (moving tiles only; at most 15, at least 1)
    bool border = false;     // SCREENSAVERVIDEOBORDER "YES"
    bool withSound = false;  // SCREENSAVERUSEVIDEOSOUND "YES": the first tile's video is heard
    std::string framePicture; // "systemLayout\videozone.png"
    std::vector<std::string> videos; // in list order
};

class VideoWall {
public:
    struct Tile {
        Rect rect;
        int dx = 0, dy = 0; // pixels a frame (moving tiles)
        size_t video = 0;   // the video it plays now, in the list
        std::unique_ptr<VideoPlayer> player;
        Picture565 frame;
    };

    VideoWall(FileSystem& files, VideoSource& videos, const SpriteContext& context, uint32_t seed)
        : files_(files), videos_(videos), context_(context), random_(seed) {}

    // Lays the tiles out on a screen of that size and starts their videos.
    void Start(VideoWallSettings settings, int screenWidth, int screenHeight);
    // One frame: cleared, each tile moved (moving tiles), its video moved on when finished, drawn.
    void Draw(Surface& back);
    void Stop();
    bool Running() const { return !tiles_.empty(); }
    const std::vector<Tile>& Tiles() const { return tiles_; }

private:
    void Play(Tile& tile, size_t video, bool withSound);
    int Random(int from, int to);

    FileSystem& files_;
    VideoSource& videos_;
    const SpriteContext& context_;
    std::minstd_rand random_;
    VideoWallSettings settings_;
    int width_ = 0, height_ = 0;
    std::vector<Tile> tiles_;
    size_t nextVideo_ = 0; // moving tiles take the list's videos in turn
    std::unique_ptr<Sprite> frame_;
    Surface videoFrame_;
};

} // namespace quelix
