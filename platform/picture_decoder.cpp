#include "platform/picture_decoder.h"

#include <cstdlib>

namespace quelix {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
uint32_t LittleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
}

} // namespace

std::optional<PictureSize> AnnouncedPictureSize(std::string_view bytes) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 24 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n" && bytes.substr(12, 4) == "IHDR")
        return PictureSize{BigEndian32(b + 16), BigEndian32(b + 20)};
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        if (LittleEndian32(b + 14) == 12) // the old core header: 16-bit sizes
            return PictureSize{b[18] | (b[19] << 8), b[20] | (b[21] << 8)};
        auto width = static_cast<int32_t>(LittleEndian32(b + 18));
        auto height = static_cast<int32_t>(LittleEndian32(b + 22));
        return PictureSize{std::abs(int64_t{width}), std::abs(int64_t{height})};
    }
    if (n >= 10 && bytes.substr(0, 3) == "GIF")
        return PictureSize{b[6] | (b[7] << 8), b[8] | (b[9] << 8)};
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // JPEG: the first start-of-frame segment holds the size.
        size_t i = 2;
        while (i + 9 < n) {
            if (b[i] != 0xFF) {
                ++i;
                continue;
            }
            uint8_t marker = b[i + 1];
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return PictureSize{(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]};
            if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
                i += marker == 0xFF ? 1 : 2;
                continue;
            }
            i += 2 + ((b[i + 2] << 8) | b[i + 3]);
        }
    }
    return std::nullopt;
}

} // namespace quelix
