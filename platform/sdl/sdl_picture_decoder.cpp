#include "platform/sdl/sdl_picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace quelix {

namespace {
// Far beyond any screen; a corrupt header asking for more is refused instead of allocated.
constexpr int64_t kMaxPixels = int64_t{8192} * 8192;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
uint32_t LittleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
}

// The size a picture file's header announces, where it is easy to read, so that a corrupt or hostile
// header is refused before a decoder tries to allocate it. Nothing when the header says nothing.
std::optional<std::pair<int64_t, int64_t>> AnnouncedSize(std::string_view bytes) {
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 24 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n" && bytes.substr(12, 4) == "IHDR")
        return std::make_pair(int64_t{BigEndian32(b + 16)}, int64_t{BigEndian32(b + 20)});
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        if (LittleEndian32(b + 14) == 12) // the old core header: 16-bit sizes
            return std::make_pair(int64_t{b[18] | (b[19] << 8)}, int64_t{b[20] | (b[21] << 8)});
        auto width = static_cast<int32_t>(LittleEndian32(b + 18));
        auto height = static_cast<int32_t>(LittleEndian32(b + 22));
        return std::make_pair(std::abs(int64_t{width}), std::abs(int64_t{height}));
    }
    if (n >= 10 && bytes.substr(0, 3) == "GIF")
        return std::make_pair(int64_t{b[6] | (b[7] << 8)}, int64_t{b[8] | (b[9] << 8)});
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
                return std::make_pair(int64_t{(b[i + 7] << 8) | b[i + 8]},
                                      int64_t{(b[i + 5] << 8) | b[i + 6]});
            if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
                i += marker == 0xFF ? 1 : 2;
                continue;
            }
            i += 2 + ((b[i + 2] << 8) | b[i + 3]);
        }
    }
    return std::nullopt;
}

// The formats the system's own picture decoder reads, and only those: a file that merely contains
// "<svg" or looks like some other image type is not a picture here.
SDL_Surface* LoadKnownFormat(SDL_RWops* stream) {
    if (IMG_isPNG(stream))
        return IMG_LoadPNG_RW(stream);
    if (IMG_isJPG(stream))
        return IMG_LoadJPG_RW(stream);
    if (IMG_isBMP(stream))
        return IMG_LoadBMP_RW(stream);
    if (IMG_isGIF(stream))
        return IMG_LoadGIF_RW(stream);
    if (IMG_isTIF(stream))
        return IMG_LoadTIF_RW(stream);
    if (IMG_isICO(stream))
        return IMG_LoadICO_RW(stream);
    return nullptr;
}

// Decoders share global state in SDL2_image; one picture at a time.
std::mutex& DecoderLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

std::optional<Picture565> SdlPictureDecoder::Decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    std::lock_guard guard(DecoderLock());
    if (auto size = AnnouncedSize(bytes); size && (size->first > kMaxPixels || size->second > kMaxPixels ||
                                                   size->first * size->second > kMaxPixels))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr)
        return std::nullopt;
    SurfacePtr decoded(LoadKnownFormat(stream));
    SDL_RWclose(stream);
    if (!decoded || decoded->w <= 0 || decoded->h <= 0 || int64_t{decoded->w} * decoded->h > kMaxPixels)
        return std::nullopt;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb)
        return std::nullopt;
    // Transparency can come as an alpha channel, palette alpha or a colour key; the conversion turns
    // each into alpha.
    const bool hasAlpha = SDL_ISPIXELFORMAT_ALPHA(decoded->format->format) ||
                          decoded->format->palette != nullptr || SDL_HasColorKey(decoded.get());
    Picture565 picture;
    picture.width = argb->w;
    picture.height = argb->h;
    picture.pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    if (SDL_MUSTLOCK(argb.get()))
        SDL_LockSurface(argb.get());
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        uint16_t* out = picture.pixels.data() + static_cast<size_t>(y) * argb->w;
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            unsigned a = hasAlpha ? p >> 24 : 255;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 255) { // onto black
                r = (r * a + 127) / 255;
                g = (g * a + 127) / 255;
                b = (b * a + 127) / 255;
            }
            out[x] = Rgb565(r, g, b);
        }
    }
    if (SDL_MUSTLOCK(argb.get()))
        SDL_UnlockSurface(argb.get());
    return picture;
}

} // namespace quelix
