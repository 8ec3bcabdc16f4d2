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
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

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
    // A corrupt or hostile header asking for more than the budget is refused before it is allocated.
    if (auto size = AnnouncedPictureSize(bytes); size && !WithinPictureBudget(size->width, size->height))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr)
        return std::nullopt;
    SurfacePtr decoded(LoadKnownFormat(stream));
    SDL_RWclose(stream);
    if (!decoded || decoded->w <= 0 || decoded->h <= 0 || !WithinPictureBudget(decoded->w, decoded->h))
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
