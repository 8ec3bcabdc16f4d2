#include "platform/text_renderer.h"

#include "platform/picture_decoder.h"

#include <algorithm>
#include <cstdint>

namespace quelix {

namespace {
int CellWidth(const FontSpec& font) {
    return font.width > 0 ? font.width : std::max(1, font.height / 2);
}
} // namespace

size_t VisibleTextLength(size_t length, int64_t x, int64_t right, double narrowestAdvance) {
    if (x >= right)
        return 0;
    if (narrowestAdvance <= 0)
        return std::min(length, kMaxShownTextBytes);
    // The character that starts last before the right edge, and one more for rounding.
    const double fitting = static_cast<double>(right - x) / narrowestAdvance + 2;
    return fitting >= static_cast<double>(length) ? length : static_cast<size_t>(fitting);
}

double BlockTextRenderer::NarrowestAdvance(const FontSpec& font) {
    return CellWidth(font);
}

TextExtent BlockTextRenderer::Measure(std::string_view text, const FontSpec& font) {
    const int64_t width = static_cast<int64_t>(text.size()) * CellWidth(font);
    return {static_cast<int>(std::min<int64_t>(width, INT32_MAX)), font.height};
}

void BlockTextRenderer::Draw(const PixelTarget& target, int x, int y, std::string_view text,
                             const FontSpec& font, uint32_t colour) {
    calls.push_back({x, y, std::string(text), font, colour});
    const uint16_t pixel = ColourRefTo565(colour);
    const int cell = CellWidth(font);
    const int top = static_cast<int>(std::max<int64_t>(int64_t{y} + 1, target.clipTop));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{y} + font.height - 1, target.clipBottom));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        const int64_t cellLeft = int64_t{x} + static_cast<int64_t>(i) * cell;
        if (cellLeft >= target.clipRight)
            break;
        const int left = static_cast<int>(std::max<int64_t>(cellLeft + 1, target.clipLeft));
        const int right = static_cast<int>(std::min<int64_t>(cellLeft + cell - 1, target.clipRight));
        for (int row = top; row < bottom; ++row)
            for (int col = left; col < right; ++col)
                target.pixels[static_cast<size_t>(row) * target.pitch + col] = pixel;
    }
}

} // namespace quelix
