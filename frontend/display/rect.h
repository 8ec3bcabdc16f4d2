#pragma once
// A rectangle of pixels, [left, right) by [top, bottom), made either from a corner and a size or from
// its edges. Layout files and scripts hand us any number, so both makers take 64-bit values and
// saturate: every rectangle has a size of 0 or more and edges that fit an int, and computing its right
// or bottom edge never overflows.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace quelix {

class Rect {
public:
    constexpr Rect() = default;

    static constexpr Rect FromSize(int64_t x, int64_t y, int64_t width, int64_t height) {
        Rect rect;
        rect.x_ = Saturate(x);
        rect.y_ = Saturate(y);
        rect.width_ = SizeFrom(rect.x_, width);
        rect.height_ = SizeFrom(rect.y_, height);
        return rect;
    }
    static constexpr Rect FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
        Rect rect;
        rect.x_ = Saturate(left);
        rect.y_ = Saturate(top);
        rect.width_ = SizeFrom(rect.x_, Saturate(right) - int64_t{rect.x_});
        rect.height_ = SizeFrom(rect.y_, Saturate(bottom) - int64_t{rect.y_});
        return rect;
    }

    constexpr int X() const { return x_; }
    constexpr int Y() const { return y_; }
    constexpr int Left() const { return x_; }
    constexpr int Top() const { return y_; }
    constexpr int Right() const { return x_ + width_; }
    constexpr int Bottom() const { return y_ + height_; }
    constexpr int Width() const { return width_; }
    constexpr int Height() const { return height_; }
    constexpr bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    constexpr bool Contains(int64_t x, int64_t y) const {
        return x >= x_ && x < int64_t{x_} + width_ && y >= y_ && y < int64_t{y_} + height_;
    }
    // The common part; an empty rectangle (all zero) when there is none.
    constexpr Rect Intersected(const Rect& other) const {
        const Rect common = FromEdges(std::max(Left(), other.Left()), std::max(Top(), other.Top()),
                                      std::min(Right(), other.Right()), std::min(Bottom(), other.Bottom()));
        return common.IsEmpty() ? Rect() : common;
    }
    constexpr Rect Translated(int64_t dx, int64_t dy) const {
        return FromSize(int64_t{x_} + dx, int64_t{y_} + dy, width_, height_);
    }

    constexpr bool operator==(const Rect&) const = default;

private:
    static constexpr int32_t Saturate(int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    // A size of 0 or more that keeps the far edge within an int.
    static constexpr int32_t SizeFrom(int32_t origin, int64_t size) {
        const int64_t room = int64_t{std::numeric_limits<int32_t>::max()} - origin;
        return static_cast<int32_t>(std::clamp<int64_t>(size, 0, std::min<int64_t>(room, INT32_MAX)));
    }

    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

} // namespace quelix
