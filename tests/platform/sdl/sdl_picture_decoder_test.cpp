#include "platform/sdl/sdl_picture_decoder.h"

#include "platform/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace quelix {
namespace {

// Saves an SDL surface through a memory stream with one of SDL's writers.
template <typename Save> std::string SaveToBytes(SDL_Surface* surface, Save save) {
    std::vector<char> buffer(1 << 20);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(save(surface, stream), 0) << SDL_GetError();
    auto size = SDL_RWtell(stream);
    SDL_RWclose(stream);
    return std::string(buffer.data(), static_cast<size_t>(size));
}

TEST(SdlPictureDecoderTest, OurOwnPngComesBackPixelForPixel) {
    std::mt19937 random(3);
    std::vector<uint16_t> pixels(37 * 23);
    for (auto& p : pixels)
        p = static_cast<uint16_t>(random());
    std::string png = EncodePng565(pixels.data(), 37, 23, 37);
    SdlPictureDecoder decoder;
    std::optional<Picture565> picture = decoder.Decode(png);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 37);
    EXPECT_EQ(picture->height, 23);
    EXPECT_EQ(picture->pixels, pixels);
}

TEST(SdlPictureDecoderTest, AlphaIsComposedOntoBlack) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* p = static_cast<uint8_t*>(surface->pixels);
    const uint8_t rgba[] = {255, 255, 255, 255, 255, 255, 255, 0, 255, 0, 0, 128};
    std::memcpy(p, rgba, sizeof rgba);
    std::string png =
        SaveToBytes(surface, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
    SDL_FreeSurface(surface);
    SdlPictureDecoder decoder;
    std::optional<Picture565> picture = decoder.Decode(png);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->pixels.size(), 3u);
    EXPECT_EQ(picture->pixels[0], 0xFFFF);
    EXPECT_EQ(picture->pixels[1], 0x0000);            // transparent white is black
    EXPECT_EQ(picture->pixels[2], Rgb565(128, 0, 0)); // half red is dark red
}

TEST(SdlPictureDecoderTest, ReadsBmpAndJpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
    std::string bmp =
        SaveToBytes(surface, [](SDL_Surface* s, SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0); });
    std::string jpeg =
        SaveToBytes(surface, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); });
    SDL_FreeSurface(surface);
    SdlPictureDecoder decoder;
    std::optional<Picture565> fromBmp = decoder.Decode(bmp);
    ASSERT_TRUE(fromBmp);
    EXPECT_EQ(fromBmp->width, 16);
    EXPECT_EQ(fromBmp->pixels[0], 0x07E0);
    std::optional<Picture565> fromJpeg = decoder.Decode(jpeg);
    ASSERT_TRUE(fromJpeg);
    EXPECT_EQ(fromJpeg->height, 8);
    EXPECT_GT((fromJpeg->pixels[0] >> 5) & 63, 55); // green, give or take compression
}

TEST(SdlPictureDecoderTest, AnythingElseIsNoPicture) {
    SdlPictureDecoder decoder;
    EXPECT_FALSE(decoder.Decode(""));
    EXPECT_FALSE(decoder.Decode("this is not a picture at all"));
    std::string png = EncodePng565(std::vector<uint16_t>(16, 1).data(), 4, 4, 4);
    EXPECT_FALSE(decoder.Decode(png.substr(0, png.size() / 2)));
    // A header announcing an enormous picture is refused before anything is allocated for it.
    std::string huge = png;
    const char size[] = {0, 1, 0, 0, 0, 1, 0, 0}; // 65536 by 65536
    huge.replace(16, 8, size, 8);
    EXPECT_FALSE(decoder.Decode(huge));
    huge.replace(16, 8, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
    EXPECT_FALSE(decoder.Decode(huge));
}

} // namespace
} // namespace quelix
