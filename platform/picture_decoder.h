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

// What a decoded picture may cost: a picture whose pixels would pass this at 32 bits a pixel (the
// form decoders produce on the way) is refused before it is decoded. A small file can announce a huge
// picture (8192 by 8192 pixels compress into a few hundred kilobytes).
inline constexpr int64_t kMaxDecodedPictureBytes = int64_t{64} << 20;
inline constexpr int64_t kMaxPicturePixels = kMaxDecodedPictureBytes / 4;

struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
};
// The size a picture file's header announces, for the headers that are simple to read (PNG, JPEG,
// BMP, GIF); nothing when the header does not say.
std::optional<PictureSize> AnnouncedPictureSize(std::string_view bytes);
// Whether a picture of that size fits the budget above.
constexpr bool WithinPictureBudget(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxPicturePixels && height <= kMaxPicturePixels &&
           width * height <= kMaxPicturePixels;
}

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Nothing when the bytes are not a picture the decoder reads or the picture is beyond the budget.
    // Pictures with an alpha channel come back composed onto black.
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
