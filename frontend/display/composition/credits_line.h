#pragma once
// The credits line at the bottom of the screen ("Credits:3", "Insert Coin"): one line of text centred
// in the band of the font's height above the bottom edge, anti-aliased over the frame. The font and
// the text's rendering are kept while the text, face and colour stay the same, so a frame costs a
// blend of the line's pixels, not a font lookup and a rendering.
#include "frontend/display/surface.h"
#include "platform/text_renderer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class CreditsLine {
public:
    // The font's cell: 20 pixels high, 20 wide on average.
    static constexpr int kFontHeight = 20;
    static constexpr int kFontWidth = 20;

    // Draws `shown` on target, centred from 0 to the target's width and from its height minus the
    // font's height to its height, in the Windows colour value `colour` (0x00BBGGRR).
    void Draw(Surface& target, TextRenderer& text, std::string_view shown, std::string_view face, uint32_t colour);

    // How many times the text was rendered (once per change of text, face or colour).
    int Renders() const { return renders_; }
    // The text last drawn.
    const std::string& Shown() const { return shown_; }

private:
    void Render(TextRenderer& text);

    std::string shown_;
    std::string face_;
    uint32_t colour_ = 0;
    bool valid_ = false;
    int renders_ = 0;
    int width_ = 0;
    int height_ = 0;
    // How much of each pixel the text covers, 0 to 63.
    std::vector<uint8_t> coverage_;
};

} // namespace quelix
