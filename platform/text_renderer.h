#pragma once
// Draws text onto 16-bit 5-6-5 pixels. Text is given as Windows-1252 bytes, as the system's files hold
// it; a renderer converts it for its font library itself. Fonts are asked for as the system asks GDI:
// a face name, a cell height and an average character width (0: the face's own proportions).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// Pixels to draw on, with the rectangle that may be touched ([left, right) by [top, bottom)).
struct PixelTarget {
    uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // in pixels
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = 0;
    int clipBottom = 0;
};

struct FontSpec {
    std::string face = "Arial";
    int height = 16; // cell height in pixels
    int width = 0;   // average character width in pixels; 0: natural
    bool bold = false;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // Size of the text's cell: its advance and the font's height.
    virtual TextExtent Measure(std::string_view text, const FontSpec& font) = 0;
    // Draws the text with the top-left corner of its cell at (x, y), transparent background, in the
    // Windows colour value colour (0x00BBGGRR).
    virtual void Draw(const PixelTarget& target, int x, int y, std::string_view text, const FontSpec& font,
                      uint32_t colour) = 0;
    // The narrowest advance of any character of the font, in pixels; 0 when some character has none
    // (or the renderer cannot tell). Callers cut long texts with it before measuring or drawing them.
    virtual double NarrowestAdvance(const FontSpec& font) = 0;
};

// Text longer than anything a surface can show is cut to this many bytes when the font cannot say how
// narrow its characters get: at one pixel a character it passes the widest surface.
inline constexpr size_t kMaxShownTextBytes = 16384;

// How many leading characters of a text can be seen when it starts at x and everything from right on
// is cut off, for a font whose characters advance at least narrowestAdvance pixels each.
size_t VisibleTextLength(size_t length, int64_t x, int64_t right, double narrowestAdvance);

// A renderer without fonts, for tests and the test driver: every character is a cell of
// font.width (or height / 2) by font.height; characters other than the space fill their cell but for
// a one-pixel margin. It records what it was asked to draw.
class BlockTextRenderer final : public TextRenderer {
public:
    TextExtent Measure(std::string_view text, const FontSpec& font) override;
    void Draw(const PixelTarget& target, int x, int y, std::string_view text, const FontSpec& font,
              uint32_t colour) override;
    double NarrowestAdvance(const FontSpec& font) override;

    struct Call {
        int x = 0;
        int y = 0;
        std::string text;
        FontSpec font;
        uint32_t colour = 0;
    };
    std::vector<Call> calls;
};

} // namespace quelix
