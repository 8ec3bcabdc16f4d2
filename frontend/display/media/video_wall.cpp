#include "frontend/display/media/video_wall.h"

#include <algorithm>

namespace quelix {

int VideoWall::Random(int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random_);
}

void VideoWall::Play(Tile& tile, size_t video, bool withSound) {
    tile.player.reset();
    tile.frame = Picture565{};
    if (settings_.videos.empty())
        return;
    tile.video = video % settings_.videos.size();
    tile.player = videos_.Start(files_.HostPath(settings_.videos[tile.video]), VideoOptions{false, withSound});
}

void VideoWall::Start(VideoWallSettings settings, int screenWidth, int screenHeight) {
    Stop();
    settings_ = std::move(settings);
    width_ = std::max(screenWidth, 1);
    height_ = std::max(screenHeight, 1);
    frame_.reset();
    if (!settings_.framePicture.empty() && files_.IsFile(settings_.framePicture)) {
        frame_ = std::make_unique<Sprite>(context_);
        if (!frame_->CreateFromFile(settings_.framePicture))
            frame_.reset();
    }
    if (settings_.mode == VideoWallMode::Grid) {
        const int w = width_ / kGridColumns, h = height_ / kGridRows;
        for (int k = 0; k < kGridColumns * kGridRows; ++k) {
            Tile& tile = tiles_.emplace_back();
            tile.rect = Rect::FromSize((k % kGridColumns) * w, (k / kGridColumns) * h, w, h);
            Play(tile, static_cast<size_t>(k), settings_.withSound && k == 0);
        }
        return;
    }
    const int count = std::clamp(settings_.tiles, 1, kVideoWallMaxTiles);
    for (int k = 0; k < count; ++k) {
        Tile& tile = tiles_.emplace_back();
        const int side = std::min({Random(100, 200), width_, height_});
        tile.rect = Rect::FromSize(Random(0, width_ - side), Random(0, height_ - side), side, side);
        tile.dx = Random(1, 4) * (Random(0, 1) ? 1 : -1);
        tile.dy = Random(1, 4) * (Random(0, 1) ? 1 : -1);
        Play(tile, nextVideo_++, settings_.withSound && k == 0);
    }
}

void VideoWall::Draw(Surface& back) {
    back.Fill(0);
    for (size_t k = 0; k < tiles_.size(); ++k) {
        Tile& tile = tiles_[k];
        if (settings_.mode == VideoWallMode::MovingTiles) {
            // Bounce off the edges: the direction turns where the tile would leave the screen.
            int x = tile.rect.Left() + tile.dx, y = tile.rect.Top() + tile.dy;
            if (x < 0 || x + tile.rect.Width() > width_) {
                tile.dx = -tile.dx;
                x = std::clamp(x, 0, std::max(0, width_ - tile.rect.Width()));
            }
            if (y < 0 || y + tile.rect.Height() > height_) {
                tile.dy = -tile.dy;
                y = std::clamp(y, 0, std::max(0, height_ - tile.rect.Height()));
            }
            tile.rect = Rect::FromSize(x, y, tile.rect.Width(), tile.rect.Height());
        }
        if (tile.player && tile.player->Finished() && !tile.player->HasNewFrame()) {
            // The next video: the grid's tiles each go down the list, the moving tiles take turns.
            const size_t next = settings_.mode == VideoWallMode::Grid ? tile.video + 1 : nextVideo_++;
            Play(tile, next, settings_.withSound && k == 0);
        }
        if (tile.player)
            tile.player->TakeFrame(tile.frame);
        if (frame_) {
            frame_->EnableColourKey(false);
            frame_->PlaceResized(tile.rect.Left(), tile.rect.Top(), tile.rect.Width(), tile.rect.Height());
            frame_->Draw(back);
        }
        const Picture565& picture = tile.frame;
        Rect inside = tile.rect;
        if (settings_.border) {
            const int64_t w = tile.rect.Width(), h = tile.rect.Height();
            inside = Rect::FromEdges(
                tile.rect.Left() + static_cast<int>(w * kFrameInnerFrom / kFramePictureSide),
                tile.rect.Top() + static_cast<int>(h * kFrameInnerFrom / kFramePictureSide),
                tile.rect.Left() + static_cast<int>(w * kFrameInnerTo / kFramePictureSide),
                tile.rect.Top() + static_cast<int>(h * kFrameInnerTo / kFramePictureSide));
        }
        if (CopyPicture(picture, videoFrame_))
            Blit(back, inside, videoFrame_, videoFrame_.Bounds());
    }
}

void VideoWall::Stop() {
    tiles_.clear();
    nextVideo_ = 0;
}

} // namespace quelix
