#pragma once
// A 16-bit 5-6-5 picture in memory: what the display device composes into and what sprites hold.
// Blits follow what a 16-bit blitter offers: stretch (nearest pixel), the source's colour key,
// mirroring either way, and clipping to the target's clip rectangle.
#include "frontend/display/rect.h"
#include "platform/picture_decoder.h"
#include "platform/presenter.h"
#include "platform/text_renderer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quelix {

class Surface {
public:
    Surface() = default;
    Surface(int width, int height) { Create(width, height); }

    // Makes a surface of that size filled with 0, clipped to itself; sizes below 1 give an empty
    // surface. False when the size is impossible (the surface is then empty).
    bool Create(int width, int height);
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return width_; } // in pixels
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    uint16_t* Pixels() { return pixels_.data(); }
    const uint16_t* Pixels() const { return pixels_.data(); }
    uint16_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint16_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, uint16_t pixel) { Row(y)[x] = pixel; }
    Rect Bounds() const { return Rect::FromSize(0, 0, width_, height_); }

    // Drawing onto this surface is limited to the clip rectangle (the whole surface by default).
    void SetClip(const Rect& clip) { clip_ = clip.Intersected(Bounds()); }
    const Rect& Clip() const { return clip_; }

    // The source colour key used by colour-keyed blits from this surface.
    void SetColourKey(std::optional<uint16_t> key) { colourKey_ = key; }
    std::optional<uint16_t> ColourKey() const { return colourKey_; }

    void Fill(uint16_t pixel);
    void FillRect(const Rect& rect, uint16_t pixel); // clipped
    // A one-pixel outline inside rect.
    void FrameRect(const Rect& rect, uint16_t pixel);

    FrameView View() const { return {pixels_.data(), width_, height_, width_}; }
    PixelTarget Target(); // for text renderers, with the clip rectangle

    // Turns the picture in place.
    void MirrorInPlace(); // left to right
    void FlipInPlace();   // upside down

private:
    int width_ = 0;
    int height_ = 0;
    Rect clip_;
    std::optional<uint16_t> colourKey_;
    std::vector<uint16_t> pixels_;
};

struct BlitOptions {
    bool useColourKey = false; // skip source pixels equal to the source's colour key (if it has one)
    bool mirrorLeftRight = false;
    bool mirrorUpDown = false;
};

// Copies srcRect of src onto dstRect of dst, stretched when the sizes differ, limited to dst's clip
// rectangle; a source rectangle reaching outside src is cut down to src. Returns false when nothing
// could be drawn because a rectangle is empty or invalid.
bool Blit(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
          const BlitOptions& options = {});

// Turns a frame by 90 degrees into dst (which gets height by width): clockwise moves pixel (x, y) to
// (height - 1 - y, x); counter-clockwise moves it to (y, width - 1 - x).
void RotateClockwise(const FrameView& src, Surface& dst);
void RotateCounterClockwise(const FrameView& src, Surface& dst);

// Makes dst the picture's size (keeping its memory when the size is the same, as a video's frames are)
// and copies the pixels. A picture whose pixels do not fill its size copies nothing: false.
bool CopyPicture(const Picture565& picture, Surface& dst);

} // namespace quelix
