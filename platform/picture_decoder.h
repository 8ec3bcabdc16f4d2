#pragma once
// Turns the bytes of a picture file (PNG, JPEG, BMP) into 16-bit 5-6-5 pixels. Callers read the file
// through their FileSystem and hand over the bytes, so tests can feed pictures from memory and the
// decoder never needs to know how paths are resolved.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quelix {

// Rows follow each other without padding (pitch == width).
struct Picture565 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Nothing when the bytes are not a picture the decoder reads. Pictures with an alpha channel come
    // back composed onto black.
    virtual std::optional<Picture565> Decode(std::string_view bytes) = 0;
};

// 8-bit channels to a 5-6-5 pixel (truncating, as a 16-bit surface receives them).
constexpr uint16_t Rgb565(unsigned r, unsigned g, unsigned b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// A Windows colour value 0x00BBGGRR to a 5-6-5 pixel.
constexpr uint16_t ColourRefTo565(uint32_t colour) {
    return Rgb565(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace quelix
