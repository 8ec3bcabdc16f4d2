#include "platform/text_renderer.h"

#include "platform/picture_decoder.h"

#include <algorithm>

namespace quelix {

namespace {
int CellWidth(const FontSpec& font) {
    return font.width > 0 ? font.width : std::max(1, font.height / 2);
}
} // namespace

TextExtent BlockTextRenderer::Measure(std::string_view text, const FontSpec& font) {
    return {static_cast<int>(text.size()) * CellWidth(font), font.height};
}

void BlockTextRenderer::Draw(const PixelTarget& target, int x, int y, std::string_view text,
                             const FontSpec& font, uint32_t colour) {
    calls.push_back({x, y, std::string(text), font, colour});
    const uint16_t pixel = ColourRefTo565(colour);
    const int cell = CellWidth(font);
    const int top = std::max(y + 1, target.clipTop);
    const int bottom = std::min(y + font.height - 1, target.clipBottom);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        int cellLeft = x + static_cast<int>(i) * cell;
        int left = std::max(cellLeft + 1, target.clipLeft);
        int right = std::min(cellLeft + cell - 1, target.clipRight);
        for (int row = top; row < bottom; ++row)
            for (int col = left; col < right; ++col)
                target.pixels[static_cast<size_t>(row) * target.pitch + col] = pixel;
    }
}

} // namespace quelix
