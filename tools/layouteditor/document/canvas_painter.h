#pragma once
// What the canvas draws with. The editor's window paints through QPainter on a QImage; tests record
// the calls. Colours are plain RGB; rectangles are in canvas pixels (layout pixels).
#include <cstdint>
#include <string>

namespace quelix {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
// A Windows colour value (red in the low byte).
inline Rgb FromWindowsColour(int32_t colour) {
    const auto c = static_cast<uint32_t>(colour);
    return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF), static_cast<uint8_t>((c >> 16) & 0xFF)};
}

inline constexpr Rgb kMoneyGreen{192, 220, 192};
inline constexpr Rgb kShadowGreen{92, 128, 92};
inline constexpr Rgb kSkyBlue{166, 202, 240};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kSourceBlue{150, 150, 255};
inline constexpr Rgb kUnreadableRed{128, 0, 0};

struct CanvasRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const CanvasRect&) const = default;
};

enum class PenStyle { Solid, Dash, DashDot };
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string face;
    int pointSize = 0;   // when pixelHeight is 0
    int pixelHeight = 0; // absolute cell height, when set
    Rgb colour;
    bool opaqueBackground = false;
    Rgb background;
    TextAlign align = TextAlign::Left;
};

// One picture file of the layout folder drawn into a rectangle, with the canvas's simulations of
// the front end's effects.
struct PictureDraw {
    std::string file;        // bare name in the layout folder
    int opacity = 255;       // below 255: see-through pattern in the colour key
    Rgb colourKey;           // the object's transparent colour
    bool keyed = false;      // the colour key is not drawn
    std::string mask;        // mask picture, when used (white shows the picture)
    bool mirrored = false;
    bool flipped = false;
};

class CanvasPainter {
public:
    virtual ~CanvasPainter() = default;
    virtual void FillRect(const CanvasRect& rect, Rgb colour) = 0;
    virtual void FrameRect(const CanvasRect& rect, Rgb colour, int width, PenStyle style) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, Rgb colour, int width, PenStyle style) = 0;
    virtual void Text(const CanvasRect& box, const std::string& text, const TextStyle& style) = 0;
    virtual void Picture(const CanvasRect& rect, const PictureDraw& picture) = 0;
    // A frame in exclusive-or mode: drawing it twice removes it.
    virtual void XorFrame(const CanvasRect& rect, int width) = 0;
};

// Which pictures exist in the layout folder.
class PictureCatalogue {
public:
    virtual ~PictureCatalogue() = default;
    virtual bool Has(const std::string& name) = 0;
    // Whether a picture that exists can be decoded (a damaged or foreign file cannot).
    virtual bool Readable(const std::string& name) { return Has(name); }
};

// The see-through simulation of an opacity below 255 on 32-bit pixels: every pixel (x, y) for which
// (x * y) modulo the opacity is below 50 takes the colour key. An opacity of 0 or less makes the whole
// picture the colour key (fully transparent) rather than dividing by zero.
void SimulateOpacity(uint32_t* pixels, int width, int height, int stride, int opacity, uint32_t key);

} // namespace quelix
