#include "fake_pictures.h"

#include <cstring>

namespace quelix::test {

std::string EncodeFakePicture(const Picture565& picture) {
    std::string bytes = "P565";
    int32_t size[2] = {picture.width, picture.height};
    bytes.append(reinterpret_cast<const char*>(size), sizeof size);
    bytes.append(reinterpret_cast<const char*>(picture.pixels.data()),
                 picture.pixels.size() * sizeof(uint16_t));
    return bytes;
}

Picture565 MakePicture(int width, int height, uint16_t fill) {
    Picture565 picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, fill);
    return picture;
}

Picture565 MakePicture(std::initializer_list<std::initializer_list<uint16_t>> rows) {
    Picture565 picture;
    picture.height = static_cast<int>(rows.size());
    picture.width = rows.size() ? static_cast<int>(rows.begin()->size()) : 0;
    for (const auto& row : rows)
        picture.pixels.insert(picture.pixels.end(), row.begin(), row.end());
    return picture;
}

Surface MakeSurface(std::initializer_list<std::initializer_list<uint16_t>> rows) {
    Picture565 picture = MakePicture(rows);
    Surface surface(picture.width, picture.height);
    std::memcpy(surface.Pixels(), picture.pixels.data(), picture.pixels.size() * sizeof(uint16_t));
    return surface;
}

std::vector<std::vector<uint16_t>> Rows(const Surface& surface) {
    std::vector<std::vector<uint16_t>> rows;
    for (int y = 0; y < surface.Height(); ++y)
        rows.emplace_back(surface.Row(y), surface.Row(y) + surface.Width());
    return rows;
}

std::vector<std::vector<uint16_t>> Rows(const Picture565& picture) {
    std::vector<std::vector<uint16_t>> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.emplace_back(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width,
                          picture.pixels.begin() + static_cast<ptrdiff_t>(y + 1) * picture.width);
    return rows;
}

std::optional<Picture565> FakePictureDecoder::Decode(std::string_view bytes) {
    ++decodeCount;
    if (bytes.size() < 12 || bytes.substr(0, 4) != "P565")
        return std::nullopt;
    int32_t size[2];
    std::memcpy(size, bytes.data() + 4, sizeof size);
    if (size[0] <= 0 || size[1] <= 0 || bytes.size() != 12 + static_cast<size_t>(size[0]) * size[1] * 2)
        return std::nullopt;
    Picture565 picture = MakePicture(size[0], size[1], 0);
    std::memcpy(picture.pixels.data(), bytes.data() + 12, picture.pixels.size() * sizeof(uint16_t));
    return picture;
}

} // namespace quelix::test
