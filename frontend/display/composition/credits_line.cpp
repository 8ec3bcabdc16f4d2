#include "frontend/display/composition/credits_line.h"

#include "platform/picture_decoder.h"

#include <algorithm>

namespace quelix {

namespace {

constexpr int kMaxCoverage = 63;

// The source over the destination, `coverage` of 63 parts, channel by channel in 5-6-5.
uint16_t Blend(uint16_t destination, uint16_t source, int coverage) {
    if (coverage >= kMaxCoverage)
        return source;
    auto mix = [&](int shift, int mask) {
        const int d = (destination >> shift) & mask;
        const int s = (source >> shift) & mask;
        return ((d + (s - d) * coverage / kMaxCoverage) & mask) << shift;
    };
    return static_cast<uint16_t>(mix(11, 31) | mix(5, 63) | mix(0, 31));
}

} // namespace

void CreditsLine::Render(TextRenderer& text) {
    ++renders_;
    valid_ = true;
    coverage_.clear();
    width_ = height_ = 0;
    const FontSpec font{face_, kFontHeight, kFontWidth};
    const TextExtent extent = text.Measure(shown_, font);
    // A text wider than any screen is not rendered whole; what shows of it is centred anyway.
    const int width = std::clamp(extent.width, 0, 8192);
    const int height = std::clamp(extent.height, 0, 256);
    Surface mask;
    if (width == 0 || height == 0 || !mask.Create(width, height))
        return;
    // White on black: the green channel's 6 bits give how much of each pixel the text covers.
    text.Draw(mask.Target(), 0, 0, shown_, font, 0x00FFFFFF);
    width_ = width;
    height_ = height;
    coverage_.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            coverage_[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((mask.At(x, y) >> 5) & 63);
    }
}

void CreditsLine::Draw(Surface& target, TextRenderer& text, std::string_view shown, std::string_view face,
                       uint32_t colour) {
    if (!valid_ || shown != shown_ || face != face_ || colour != colour_) {
        shown_ = std::string(shown);
        face_ = std::string(face);
        colour_ = colour;
        Render(text);
    }
    if (coverage_.empty() || target.IsEmpty())
        return;
    const int left = (target.Width() - width_) / 2;
    const int top = target.Height() - kFontHeight + (kFontHeight - height_) / 2;
    const Rect clip = target.Clip();
    const uint16_t pixel = ColourRefTo565(colour_);
    for (int y = std::max(0, clip.Top() - top); y < height_ && top + y < clip.Bottom(); ++y) {
        uint16_t* row = target.Row(top + y);
        const uint8_t* cover = coverage_.data() + static_cast<size_t>(y) * width_;
        for (int x = std::max(0, clip.Left() - left); x < width_ && left + x < clip.Right(); ++x) {
            if (cover[x] != 0)
                row[left + x] = Blend(row[left + x], pixel, cover[x]);
        }
    }
}

} // namespace quelix
