#include "frontend/display/surface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace quelix {

namespace {
// Larger pictures than this are refused rather than risking the memory of a cabinet PC.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{8192} * 8192;
} // namespace

Rect IntersectRects(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.IsEmpty())
        return {};
    return r;
}

bool Surface::Create(int width, int height) {
    Release();
    if (width <= 0 || height <= 0)
        return width == 0 || height == 0 ? true : false;
    if (width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels)
        return false;
    try {
        pixels_.assign(static_cast<size_t>(width) * height, 0);
    } catch (const std::bad_alloc&) {
        pixels_.clear();
        return false;
    }
    width_ = width;
    height_ = height;
    clip_ = Bounds();
    return true;
}

void Surface::Release() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = 0;
    height_ = 0;
    clip_ = {};
}

void Surface::Fill(uint16_t pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Surface::FillRect(const Rect& rect, uint16_t pixel) {
    Rect r = IntersectRects(rect, clip_);
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(Row(y) + r.left, Row(y) + r.right, pixel);
}

void Surface::FrameRect(const Rect& rect, uint16_t pixel) {
    if (rect.IsEmpty())
        return;
    FillRect({rect.left, rect.top, rect.right, rect.top + 1}, pixel);
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, pixel);
    FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, pixel);
    FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, pixel);
}

PixelTarget Surface::Target() {
    return {pixels_.data(), width_, height_, width_, clip_.left, clip_.top, clip_.right, clip_.bottom};
}

void Surface::MirrorInPlace() {
    for (int y = 0; y < height_; ++y)
        std::reverse(Row(y), Row(y) + width_);
}

void Surface::FlipInPlace() {
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(Row(top), Row(top) + width_, Row(bottom));
}

bool Blit(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
          const BlitOptions& options) {
    if (dstRect.IsEmpty() || srcRect.IsEmpty() || dst.IsEmpty() || src.IsEmpty())
        return false;
    const Rect visible = IntersectRects(dstRect, dst.Clip());
    if (visible.IsEmpty())
        return true;
    const int64_t dstW = dstRect.Width(), dstH = dstRect.Height();
    const int64_t srcW = srcRect.Width(), srcH = srcRect.Height();
    const bool useKey = options.useColourKey && src.ColourKey().has_value();
    const uint16_t key = useKey ? *src.ColourKey() : 0;

    // Source column for each visible destination column; -1 where it falls outside the source.
    std::vector<int> columns(visible.Width());
    bool contiguous = !options.mirrorLeftRight && srcW == dstW;
    for (int x = visible.left; x < visible.right; ++x) {
        int64_t offset = x - dstRect.left;
        if (options.mirrorLeftRight)
            offset = dstW - 1 - offset;
        int sx = srcRect.left + static_cast<int>(offset * srcW / dstW);
        if (sx < 0 || sx >= src.Width()) {
            sx = -1;
            contiguous = false;
        }
        columns[x - visible.left] = sx;
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        int64_t offset = y - dstRect.top;
        if (options.mirrorUpDown)
            offset = dstH - 1 - offset;
        int sy = srcRect.top + static_cast<int>(offset * srcH / dstH);
        if (sy < 0 || sy >= src.Height())
            continue;
        const uint16_t* srcRow = src.Row(sy);
        uint16_t* dstRow = dst.Row(y) + visible.left;
        if (contiguous && !useKey) {
            std::memmove(dstRow, srcRow + columns[0], sizeof(uint16_t) * columns.size());
            continue;
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            int sx = columns[i];
            if (sx < 0)
                continue;
            uint16_t p = srcRow[sx];
            if (useKey && p == key)
                continue;
            dstRow[i] = p;
        }
    }
    return true;
}

namespace {
// Tiles keep both the rows read and the columns written in cache while a frame is turned.
constexpr int kTile = 64;
} // namespace

void RotateClockwise(const FrameView& src, Surface& dst) {
    if (dst.Width() != src.height || dst.Height() != src.width)
        dst.Create(src.height, src.width);
    if (dst.IsEmpty())
        return;
    const int w = src.width, h = src.height;
    for (int ty = 0; ty < h; ty += kTile) {
        const int yEnd = std::min(h, ty + kTile);
        for (int tx = 0; tx < w; tx += kTile) {
            const int xEnd = std::min(w, tx + kTile);
            for (int x = tx; x < xEnd; ++x) {
                uint16_t* out = dst.Row(x) + (h - 1);
                const uint16_t* in = src.pixels + x;
                for (int y = ty; y < yEnd; ++y)
                    out[-y] = in[static_cast<size_t>(y) * src.pitch];
            }
        }
    }
}

void RotateCounterClockwise(const FrameView& src, Surface& dst) {
    if (dst.Width() != src.height || dst.Height() != src.width)
        dst.Create(src.height, src.width);
    if (dst.IsEmpty())
        return;
    const int w = src.width, h = src.height;
    for (int ty = 0; ty < h; ty += kTile) {
        const int yEnd = std::min(h, ty + kTile);
        for (int tx = 0; tx < w; tx += kTile) {
            const int xEnd = std::min(w, tx + kTile);
            for (int x = tx; x < xEnd; ++x) {
                uint16_t* out = dst.Row(w - 1 - x);
                const uint16_t* in = src.pixels + x;
                for (int y = ty; y < yEnd; ++y)
                    out[y] = in[static_cast<size_t>(y) * src.pitch];
            }
        }
    }
}

} // namespace quelix
