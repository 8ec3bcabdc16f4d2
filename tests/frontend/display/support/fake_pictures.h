#pragma once
// Pictures for display tests without a real decoder: a file holds "P565", width, height and the raw
// 16-bit pixels, and FakePictureDecoder reads exactly that.
#include "frontend/display/surface.h"
#include "platform/picture_decoder.h"

#include <initializer_list>
#include <string>

namespace quelix::test {

std::string EncodeFakePicture(const Picture565& picture);
Picture565 MakePicture(int width, int height, uint16_t fill);
// Rows given as lists of pixels.
Picture565 MakePicture(std::initializer_list<std::initializer_list<uint16_t>> rows);
Surface MakeSurface(std::initializer_list<std::initializer_list<uint16_t>> rows);
// Row by row, for readable failure messages.
std::vector<std::vector<uint16_t>> Rows(const Surface& surface);
std::vector<std::vector<uint16_t>> Rows(const Picture565& picture);

class FakePictureDecoder final : public PictureDecoder {
public:
    std::optional<Picture565> Decode(std::string_view bytes) override;
    int decodeCount = 0;
};

} // namespace quelix::test
