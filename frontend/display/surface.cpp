#include "frontend/display/surface.h"

#include "frontend/display/blend.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelix {

namespace {
// Larger pictures than this are refused rather than risking the memory of a cabinet PC.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{8192} * 8192;
} // namespace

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
    // Black and white, the usual fills, are one byte repeated: memset is several times the loop's speed.
    if (pixels_.empty())
        return;
    if ((pixel >> 8) == (pixel & 0xFF))
        std::memset(pixels_.data(), pixel & 0xFF, pixels_.size() * sizeof(uint16_t));
    else
        std::fill(pixels_.begin(), pixels_.end(), pixel);
}

void Surface::FillRect(const Rect& rect, uint16_t pixel) {
    const Rect r = rect.Intersected(clip_);
    for (int y = r.Top(); y < r.Bottom(); ++y)
        std::fill(Row(y) + r.Left(), Row(y) + r.Right(), pixel);
}

void Surface::FrameRect(const Rect& rect, uint16_t pixel) {
    if (rect.IsEmpty())
        return;
    FillRect(Rect::FromSize(rect.Left(), rect.Top(), rect.Width(), 1), pixel);
    FillRect(Rect::FromEdges(rect.Left(), rect.Bottom() - 1, rect.Right(), rect.Bottom()), pixel);
    FillRect(Rect::FromSize(rect.Left(), rect.Top(), 1, rect.Height()), pixel);
    FillRect(Rect::FromEdges(rect.Right() - 1, rect.Top(), rect.Right(), rect.Bottom()), pixel);
}

PixelTarget Surface::Target() {
    return {pixels_.data(), width_, height_, width_, clip_.Left(), clip_.Top(), clip_.Right(), clip_.Bottom()};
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
    const Rect visible = dstRect.Intersected(dst.Clip());
    if (visible.IsEmpty())
        return true;
    const int64_t dstW = dstRect.Width(), dstH = dstRect.Height();
    const int64_t srcW = srcRect.Width(), srcH = srcRect.Height();
    const bool useKey = options.useColourKey && src.ColourKey().has_value();
    const uint16_t key = useKey ? *src.ColourKey() : 0;

    // Source column for each visible destination column; -1 where it falls outside the source.
    std::vector<int> columns(visible.Width());
    bool contiguous = !options.mirrorLeftRight && srcW == dstW;
    for (int x = visible.Left(); x < visible.Right(); ++x) {
        int64_t offset = int64_t{x} - dstRect.Left();
        if (options.mirrorLeftRight)
            offset = dstW - 1 - offset;
        const int64_t sx64 = srcRect.Left() + offset * srcW / dstW;
        int sx = sx64 >= 0 && sx64 < src.Width() ? static_cast<int>(sx64) : -1;
        if (sx < 0)
            contiguous = false;
        columns[x - visible.Left()] = sx;
    }
    for (int y = visible.Top(); y < visible.Bottom(); ++y) {
        int64_t offset = int64_t{y} - dstRect.Top();
        if (options.mirrorUpDown)
            offset = dstH - 1 - offset;
        const int64_t sy = srcRect.Top() + offset * srcH / dstH;
        if (sy < 0 || sy >= src.Height())
            continue;
        const uint16_t* srcRow = src.Row(static_cast<int>(sy));
        uint16_t* dstRow = dst.Row(y) + visible.Left();
        if (contiguous && !useKey) {
            std::memmove(dstRow, srcRow + columns[0], sizeof(uint16_t) * columns.size());
            continue;
        }
        if (contiguous && &src != &dst) {
            CopyRowKeyed(dstRow, srcRow + columns[0], static_cast<int>(columns.size()), key);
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

// Plain turn of the pixels from row y0 to y1 and column x0 to x1; used for the edges the block loops
// leave and where SSE2 is missing.
void TurnPlain(const FrameView& src, Surface& dst, bool clockwise, int x0, int x1, int y0, int y1) {
    const int w = src.width, h = src.height;
    for (int y = y0; y < y1; ++y) {
        const uint16_t* in = src.pixels + static_cast<size_t>(y) * src.pitch;
        for (int x = x0; x < x1; ++x) {
            if (clockwise)
                dst.Row(x)[h - 1 - y] = in[x];
            else
                dst.Row(w - 1 - x)[y] = in[x];
        }
    }
}

#if defined(__SSE2__)
// Transposes eight rows of eight 16-bit pixels.
inline void Transpose8x8(__m128i r[8]) {
    __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
    __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
    __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
    __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
    __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
    __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
    __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
    __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
    r[0] = _mm_unpacklo_epi64(b0, b4);
    r[1] = _mm_unpackhi_epi64(b0, b4);
    r[2] = _mm_unpacklo_epi64(b1, b5);
    r[3] = _mm_unpackhi_epi64(b1, b5);
    r[4] = _mm_unpacklo_epi64(b2, b6);
    r[5] = _mm_unpackhi_epi64(b2, b6);
    r[6] = _mm_unpacklo_epi64(b3, b7);
    r[7] = _mm_unpackhi_epi64(b3, b7);
}

// Blocks of 32 source rows by 8 source columns, so that every destination row receives 64 bytes in a
// row; those go around the cache when aligned (the turned frame is read once, by the presenter, and
// the strided writes would otherwise fetch every destination line first).
void TurnBlocks(const FrameView& src, Surface& dst, bool clockwise, int width, int height) {
    const int w = src.width, h = src.height;
    const bool aligned = h % 8 == 0 && reinterpret_cast<uintptr_t>(dst.Pixels()) % 16 == 0;
    for (int y = 0; y < height; y += 32) {
        for (int x = 0; x < width; x += 8) {
            __m128i r[4][8];
            for (int q = 0; q < 4; ++q) {
                for (int i = 0; i < 8; ++i) {
                    // Clockwise turns read the rows bottom up, so the transposed rows come out reversed.
                    int row = clockwise ? y + q * 8 + 7 - i : y + q * 8 + i;
                    r[q][i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                        src.pixels + static_cast<size_t>(row) * src.pitch + x));
                }
                Transpose8x8(r[q]);
            }
            for (int j = 0; j < 8; ++j) {
                uint16_t* out = clockwise ? dst.Row(x + j) + (h - 32 - y) : dst.Row(w - 1 - x - j) + y;
                for (int q = 0; q < 4; ++q) {
                    __m128i v = clockwise ? r[3 - q][j] : r[q][j];
                    auto* target = reinterpret_cast<__m128i*>(out + q * 8);
                    if (aligned)
                        _mm_stream_si128(target, v);
                    else
                        _mm_storeu_si128(target, v);
                }
            }
        }
    }
    if (aligned)
        _mm_sfence();
}
#endif

void Turn(const FrameView& src, Surface& dst, bool clockwise) {
    if (dst.Width() != src.height || dst.Height() != src.width)
        dst.Create(src.height, src.width);
    if (dst.IsEmpty() || src.pixels == nullptr)
        return;
    int blockWidth = 0, blockHeight = 0;
#if defined(__SSE2__)
    blockWidth = src.width - src.width % 8;
    blockHeight = src.height - src.height % 32;
    TurnBlocks(src, dst, clockwise, blockWidth, blockHeight);
#endif
    TurnPlain(src, dst, clockwise, blockWidth, src.width, 0, blockHeight);
    TurnPlain(src, dst, clockwise, 0, src.width, blockHeight, src.height);
}

} // namespace

void RotateClockwise(const FrameView& src, Surface& dst) {
    Turn(src, dst, true);
}

void RotateCounterClockwise(const FrameView& src, Surface& dst) {
    Turn(src, dst, false);
}

bool CopyPicture(const Picture565& picture, Surface& dst) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return false;
    if (dst.Width() != picture.width || dst.Height() != picture.height)
        dst.Create(picture.width, picture.height);
    if (dst.IsEmpty())
        return false;
    std::memcpy(dst.Pixels(), picture.pixels.data(), sizeof(uint16_t) * picture.pixels.size());
    return true;
}

} // namespace quelix
