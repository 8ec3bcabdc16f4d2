/*
 * Nearest-neighbour scaling of 5-6-5 frames with optional mirroring, and a presenter that keeps
 * each scaled frame in memory. MemoryPresenter::Present scales to the window size when the mode is
 * windowed and to the display size otherwise, and does nothing unless the last Open succeeded.
 */
#include "platform/presenter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace quelix {

void ScaleFrame(const FrameView& frame, PresentTransform transform, int outWidth, int outHeight,
                std::vector<uint16_t>& out) {
    if (outWidth <= 0 || outHeight <= 0) {
        out.clear();
        return;
    }
    // The output is zeroed first, so a null or empty frame yields a black output of the requested
    // size.
    out.assign(static_cast<size_t>(outWidth) * outHeight, 0);
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0)
        return;
    // Mirror and Rotate180 both reverse the columns; only Rotate180 reverses the rows as well.
    const bool mirrorX = transform != PresentTransform::None;
    const bool mirrorY = transform == PresentTransform::Rotate180;
    // Source column of each output column, computed once.
    std::vector<int> columns(outWidth);
    for (int x = 0; x < outWidth; ++x) {
        // Computed in 64 bits as x*width/outWidth: scaling 320 columns to 640 maps output columns
        // 0, 1, 2, 3 to source columns 0, 0, 1, 1.
        int sx = static_cast<int>(static_cast<int64_t>(x) * frame.width / outWidth);
        columns[mirrorX ? outWidth - 1 - x : x] = sx;
    }
    // With equal widths and no mirroring, rows are copied whole; rows may still be repeated or
    // skipped when the heights differ.
    const bool plainCopy = !mirrorX && frame.width == outWidth;
    for (int y = 0; y < outHeight; ++y) {
        int sy = static_cast<int>(static_cast<int64_t>(y) * frame.height / outHeight);
        const uint16_t* src = frame.pixels + static_cast<size_t>(sy) * frame.pitch;
        uint16_t* dst = out.data() + static_cast<size_t>(mirrorY ? outHeight - 1 - y : y) * outWidth;
        if (plainCopy) {
            std::memcpy(dst, src, sizeof(uint16_t) * outWidth);
        } else {
            for (int x = 0; x < outWidth; ++x)
                dst[x] = src[columns[x]];
        }
    }
}

bool MemoryPresenter::Open(const DisplayMode& mode) {
    // Counted even when the open fails; each of the next failOpens_ opens fails and leaves the
    // presenter closed.
    ++openCount_;
    if (failOpens_ > 0) {
        --failOpens_;
        open_ = false;
        return false;
    }
    mode_ = mode;
    open_ = true;
    return true;
}

void MemoryPresenter::Close() {
    open_ = false;
}

void MemoryPresenter::Present(const FrameView& frame, PresentTransform transform) {
    if (!open_)
        return;
    damaged_ = false;
    Frame kept;
    kept.width = mode_.windowed ? mode_.windowWidth : mode_.width;
    kept.height = mode_.windowed ? mode_.windowHeight : mode_.height;
    ScaleFrame(frame, transform, kept.width, kept.height, kept.pixels);
    ++presented_;
    frames_.push_back(std::move(kept));
    // Drops the oldest frames beyond keepLast_, while presented_ still counts every frame.
    if (keepLast_ > 0 && frames_.size() > keepLast_)
        frames_.erase(frames_.begin(),
                      frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() - keepLast_));
}

} // namespace quelix
